#pragma once

// Value: one node of a resolved object graph read from or written to an [MS-NRBF] stream.
//
// A Value is null, a primitive (one of PrimitiveType, Decimal kept as its text), a string, a
// class object or an array. Class objects and arrays are shared nodes: copying a Value copies a
// handle, and an object the stream references from two places is the same node in both (compare
// with Identity()). Strings are shared immutable text. The reader never produces cycles (it
// rejects them), so shared_ptr ownership is enough and a graph is freed when its root goes.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/nrbf/Types.h"

namespace engine::nrbf {

struct ClassObject;
struct ArrayObject;

enum class ValueKind : std::uint8_t { Null, Primitive, String, Object, Array };

class Value {
public:
    Value() = default;  // null

    static Value Null() { return {}; }
    static Value Boolean(bool v);
    static Value Byte(std::uint8_t v);
    static Value SByte(std::int8_t v);
    static Value Char(char32_t v);  // a Unicode scalar value, UTF-8 in the stream
    static Value Int16(std::int16_t v);
    static Value UInt16(std::uint16_t v);
    static Value Int32(std::int32_t v);
    static Value UInt32(std::uint32_t v);
    static Value Int64(std::int64_t v);
    static Value UInt64(std::uint64_t v);
    static Value Single(float v);
    static Value Double(double v);
    static Value Decimal(std::string text);  // invariant-culture text, e.g. "-12.5"
    // ticks: 100 ns units since 0001-01-01 (62 bits).
    static Value DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    static Value DateTimeRaw(std::uint64_t raw);  // ticks | kind << 62, as serialized
    static Value TimeSpan(std::int64_t ticks);    // 100 ns units
    // Any primitive from its serialized 64-bit pattern (zero-extended); not Decimal.
    static Value FromBits(PrimitiveType type, std::uint64_t bits);

    static Value String(std::string text);
    static Value Object(std::shared_ptr<ClassObject> object);
    static Value Array(std::shared_ptr<ArrayObject> array);

    ValueKind Kind() const { return kind_; }
    bool IsNull() const { return kind_ == ValueKind::Null; }
    bool IsPrimitive() const { return kind_ == ValueKind::Primitive; }
    bool IsString() const { return kind_ == ValueKind::String; }
    bool IsObject() const { return kind_ == ValueKind::Object; }
    bool IsArray() const { return kind_ == ValueKind::Array; }

    // PrimitiveType::Null unless IsPrimitive().
    PrimitiveType Primitive() const { return primitive_; }
    // The serialized bit pattern of a primitive, zero-extended (floats as their IEEE bits).
    std::uint64_t Bits() const { return bits_; }

    // Typed access: nullopt unless the value is a primitive of exactly that type.
    std::optional<bool> GetBool() const;
    std::optional<std::uint8_t> GetByte() const;
    std::optional<std::int8_t> GetSByte() const;
    std::optional<char32_t> GetChar() const;
    std::optional<std::int16_t> GetInt16() const;
    std::optional<std::uint16_t> GetUInt16() const;
    std::optional<std::int32_t> GetInt32() const;
    std::optional<std::uint32_t> GetUInt32() const;
    std::optional<std::int64_t> GetInt64() const;
    std::optional<std::uint64_t> GetUInt64() const;
    std::optional<float> GetSingle() const;
    std::optional<double> GetDouble() const;
    std::optional<std::int64_t> GetTimeSpanTicks() const;
    std::optional<std::int64_t> GetDateTimeTicks() const;
    std::optional<DateTimeKind> GetDateTimeKind() const;

    // The text of a String or Decimal value; empty for any other value.
    const std::string& Text() const;

    // nullptr unless IsObject() / IsArray().
    const ClassObject* AsObject() const;
    ClassObject* AsObject();
    const ArrayObject* AsArray() const;
    ArrayObject* AsArray();
    std::shared_ptr<ClassObject> ObjectPtr() const;
    std::shared_ptr<ArrayObject> ArrayPtr() const;

    // Member `name` of a class object; a null Value when absent or not an object.
    const Value& operator[](std::string_view member) const;

    // The shared node (object, array or string text) behind this value; nullptr otherwise.
    const void* Identity() const { return node_.get(); }

private:
    ValueKind kind_ = ValueKind::Null;
    PrimitiveType primitive_ = PrimitiveType::Null;
    std::uint64_t bits_ = 0;
    std::shared_ptr<void> node_;  // std::string (String, Decimal), ClassObject or ArrayObject
};

// Deep structural equality: kinds, primitive types and bit patterns, texts, class names,
// libraries, member names and types, array shapes and element types. Shared nodes and
// cycles are handled (a pair of nodes under comparison is assumed equal when met again).
bool Equal(const Value& a, const Value& b);
inline bool operator==(const Value& a, const Value& b) { return Equal(a, b); }

}  // namespace engine::nrbf
