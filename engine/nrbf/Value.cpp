/*
 * Builds, reads and compares the Values of a graph, and supplies the names and checks for the
 * format's enumerations. A factory records a kind, then packs a number into one 64-bit field or
 * puts text, an object or an array behind a type-erased shared pointer. The matching getter tests
 * that tag before it reinterprets the payload, so a mismatch gives an empty optional, nullptr or
 * empty text. Several Values can refer to one node, which is why Equal remembers the node pairs it
 * has met while it compares two graphs by content.
 */
#include "engine/nrbf/Value.h"

#include <bit>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "engine/nrbf/ArrayObject.h"
#include "engine/nrbf/ClassObject.h"

namespace engine::nrbf {

// Works on the numeric value, so it depends on the enumerator numbering: 16 (UInt64) passes, while
// 17 (Null) and 18 (String) fall outside the range. A raw byte cast to the enum can be tested the
// same way.
bool IsValuePrimitive(PrimitiveType type) {
    const auto v = static_cast<std::uint8_t>(type);
    return v >= 1 && v <= 16 && v != 4;
}

// Scans once from left to right and needs at least one digit on each side of a point. "-12.5"
// passes, while "-", ".5", "5." and "+1" fail. Neither the size of the number nor its count of
// digits is limited.
bool IsDecimalText(const std::string& s) {
    std::size_t i = 0;
    if (i < s.size() && s[i] == '-') ++i;
    const std::size_t intStart = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    if (i == intStart) return false;
    if (i < s.size() && s[i] == '.') {
        const std::size_t fracStart = ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
        if (i == fracStart) return false;
    }
    // Leftover characters mean failure: "1.2.3" stops at the second point and "1e5" at the letter.
    return i == s.size();
}

std::string_view PrimitiveTypeName(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean: return "Boolean";
        case PrimitiveType::Byte: return "Byte";
        case PrimitiveType::Char: return "Char";
        case PrimitiveType::Decimal: return "Decimal";
        case PrimitiveType::Double: return "Double";
        case PrimitiveType::Int16: return "Int16";
        case PrimitiveType::Int32: return "Int32";
        case PrimitiveType::Int64: return "Int64";
        case PrimitiveType::SByte: return "SByte";
        case PrimitiveType::Single: return "Single";
        case PrimitiveType::TimeSpan: return "TimeSpan";
        case PrimitiveType::DateTime: return "DateTime";
        case PrimitiveType::UInt16: return "UInt16";
        case PrimitiveType::UInt32: return "UInt32";
        case PrimitiveType::UInt64: return "UInt64";
        case PrimitiveType::Null: return "Null";
        case PrimitiveType::String: return "String";
    }
    // Reached when the enum holds a number without an enumerator, such as 4 cast from a raw byte.
    // With no default case in the switch, compilers can warn when a new enumerator is not handled.
    return "?";
}

std::string_view RecordTypeName(RecordType type) {
    switch (type) {
        // The text is the record's name, not the enumerator's, so the two can't be derived from
        // each other here.
        case RecordType::SerializedStreamHeader: return "SerializationHeader";
        case RecordType::ClassWithId: return "ClassWithId";
        case RecordType::SystemClassWithMembers: return "SystemClassWithMembers";
        case RecordType::ClassWithMembers: return "ClassWithMembers";
        case RecordType::SystemClassWithMembersAndTypes: return "SystemClassWithMembersAndTypes";
        case RecordType::ClassWithMembersAndTypes: return "ClassWithMembersAndTypes";
        case RecordType::BinaryObjectString: return "BinaryObjectString";
        case RecordType::BinaryArray: return "BinaryArray";
        case RecordType::MemberPrimitiveTyped: return "MemberPrimitiveTyped";
        case RecordType::MemberReference: return "MemberReference";
        case RecordType::ObjectNull: return "ObjectNull";
        case RecordType::MessageEnd: return "MessageEnd";
        case RecordType::BinaryLibrary: return "BinaryLibrary";
        case RecordType::ObjectNullMultiple256: return "ObjectNullMultiple256";
        case RecordType::ObjectNullMultiple: return "ObjectNullMultiple";
        case RecordType::ArraySinglePrimitive: return "ArraySinglePrimitive";
        case RecordType::ArraySingleObject: return "ArraySingleObject";
        case RecordType::ArraySingleString: return "ArraySingleString";
        case RecordType::MethodCall: return "MethodCall";
        case RecordType::MethodReturn: return "MethodReturn";
    }
    return "?";
}

// These factories fill the fields by position, so they depend on the declaration order in
// TypeInfo. Fields that don't apply stay Null or empty, because the defaulted operator== compares
// all four and a stray value would make equal types differ.
TypeInfo TypeInfo::Primitive(PrimitiveType type) { return {BinaryType::Primitive, type, {}, {}}; }
TypeInfo TypeInfo::String() { return {BinaryType::String, PrimitiveType::Null, {}, {}}; }
TypeInfo TypeInfo::Object() { return {BinaryType::Object, PrimitiveType::Null, {}, {}}; }
TypeInfo TypeInfo::SystemClass(std::string name) {
    return {BinaryType::SystemClass, PrimitiveType::Null, std::move(name), {}};
}
TypeInfo TypeInfo::Class(std::string name, std::string library) {
    return {BinaryType::Class, PrimitiveType::Null, std::move(name), std::move(library)};
}
TypeInfo TypeInfo::ObjectArray() { return {BinaryType::ObjectArray, PrimitiveType::Null, {}, {}}; }
TypeInfo TypeInfo::StringArray() { return {BinaryType::StringArray, PrimitiveType::Null, {}, {}}; }
TypeInfo TypeInfo::PrimitiveArray(PrimitiveType type) {
    return {BinaryType::PrimitiveArray, type, {}, {}};
}

// Linear search with an exact, case-sensitive match. With duplicate names the first one wins; -1
// means not found.
int ClassInfo::IndexOf(std::string_view member) const {
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (members[i].name == member) return static_cast<int>(i);
    }
    return -1;
}

const Value* ClassObject::Find(std::string_view member) const {
    const int i = info ? info->IndexOf(member) : -1;
    // The index comes from the member list but is used on values, a separate container, so it is
    // checked against that size too. An object with fewer values than members gives nullptr for
    // the rest.
    return i < 0 || static_cast<std::size_t>(i) >= values.size() ? nullptr : &values[i];
}

Value* ClassObject::Find(std::string_view member) {
    // as_const selects the const overload; without it this function would call itself forever.
    // Casting const away is valid because the object was reached through a non-const this.
    return const_cast<Value*>(std::as_const(*this).Find(member));
}

Value Value::FromBits(PrimitiveType type, std::uint64_t bits) {
    Value v;
    v.kind_ = ValueKind::Primitive;
    v.primitive_ = type;
    v.bits_ = bits;
    return v;
}

Value Value::Boolean(bool b) { return FromBits(PrimitiveType::Boolean, b ? 1 : 0); }
Value Value::Byte(std::uint8_t x) { return FromBits(PrimitiveType::Byte, x); }
// Signed types narrower than 64 bits go through the unsigned type of the same width, so the upper
// bits stay zero rather than being sign-extended: -1 is stored as 0xFF. Equal compares these bits
// directly, so each number needs one single representation.
Value Value::SByte(std::int8_t x) { return FromBits(PrimitiveType::SByte, static_cast<std::uint8_t>(x)); }
Value Value::Char(char32_t c) { return FromBits(PrimitiveType::Char, c); }
Value Value::Int16(std::int16_t x) { return FromBits(PrimitiveType::Int16, static_cast<std::uint16_t>(x)); }
Value Value::UInt16(std::uint16_t x) { return FromBits(PrimitiveType::UInt16, x); }
Value Value::Int32(std::int32_t x) { return FromBits(PrimitiveType::Int32, static_cast<std::uint32_t>(x)); }
Value Value::UInt32(std::uint32_t x) { return FromBits(PrimitiveType::UInt32, x); }
Value Value::Int64(std::int64_t x) { return FromBits(PrimitiveType::Int64, static_cast<std::uint64_t>(x)); }
Value Value::UInt64(std::uint64_t x) { return FromBits(PrimitiveType::UInt64, x); }
Value Value::Single(float x) { return FromBits(PrimitiveType::Single, std::bit_cast<std::uint32_t>(x)); }
Value Value::Double(double x) { return FromBits(PrimitiveType::Double, std::bit_cast<std::uint64_t>(x)); }
Value Value::TimeSpan(std::int64_t ticks) {
    return FromBits(PrimitiveType::TimeSpan, static_cast<std::uint64_t>(ticks));
}
Value Value::DateTimeRaw(std::uint64_t raw) { return FromBits(PrimitiveType::DateTime, raw); }
// Packs the kind into bits 62 and 63 above the ticks. Ticks 5 with Utc (1) gives
// 0x4000000000000005, which the getters split back into 5 and 1. The mask keeps ticks from
// spilling into the kind, so only their low 62 bits survive.
Value Value::DateTime(std::int64_t ticks, DateTimeKind kind) {
    return DateTimeRaw((static_cast<std::uint64_t>(ticks) & 0x3FFFFFFFFFFFFFFFull) |
                       (static_cast<std::uint64_t>(kind) << 62));
}

// A Decimal is a Primitive whose payload is its text, with the bits left at 0. The text is stored
// as given; IsDecimalText is not called here.
Value Value::Decimal(std::string text) {
    Value v = FromBits(PrimitiveType::Decimal, 0);
    v.node_ = std::make_shared<std::string>(std::move(text));
    return v;
}

Value Value::String(std::string text) {
    Value v;
    v.kind_ = ValueKind::String;
    v.node_ = std::make_shared<std::string>(std::move(text));
    return v;
}

Value Value::Object(std::shared_ptr<ClassObject> object) {
    Value v;
    // A null pointer gives a default Value instead of an Object without a node, so code that sees
    // the Object kind may dereference the node. Array keeps the same rule.
    if (!object) return v;
    v.kind_ = ValueKind::Object;
    v.node_ = std::move(object);
    return v;
}

Value Value::Array(std::shared_ptr<ArrayObject> array) {
    Value v;
    if (!array) return v;
    v.kind_ = ValueKind::Array;
    v.node_ = std::move(array);
    return v;
}

namespace {
// Narrowing the stored bits undoes the widening in the factories: 0xFF read as int8_t is -1 again.
// There is no conversion between types, so asking an Int16 for an Int32 gives nullopt.
template <class T>
std::optional<T> As(const Value& v, PrimitiveType type) {
    if (v.Primitive() != type) return std::nullopt;
    return static_cast<T>(v.Bits());
}
}  // namespace

std::optional<bool> Value::GetBool() const {
    if (primitive_ != PrimitiveType::Boolean) return std::nullopt;
    return bits_ != 0;
}
std::optional<std::uint8_t> Value::GetByte() const { return As<std::uint8_t>(*this, PrimitiveType::Byte); }
std::optional<std::int8_t> Value::GetSByte() const { return As<std::int8_t>(*this, PrimitiveType::SByte); }
std::optional<char32_t> Value::GetChar() const { return As<char32_t>(*this, PrimitiveType::Char); }
std::optional<std::int16_t> Value::GetInt16() const { return As<std::int16_t>(*this, PrimitiveType::Int16); }
std::optional<std::uint16_t> Value::GetUInt16() const { return As<std::uint16_t>(*this, PrimitiveType::UInt16); }
std::optional<std::int32_t> Value::GetInt32() const { return As<std::int32_t>(*this, PrimitiveType::Int32); }
std::optional<std::uint32_t> Value::GetUInt32() const { return As<std::uint32_t>(*this, PrimitiveType::UInt32); }
std::optional<std::int64_t> Value::GetInt64() const { return As<std::int64_t>(*this, PrimitiveType::Int64); }
std::optional<std::uint64_t> Value::GetUInt64() const { return As<std::uint64_t>(*this, PrimitiveType::UInt64); }
std::optional<float> Value::GetSingle() const {
    if (primitive_ != PrimitiveType::Single) return std::nullopt;
    // Only the low 32 bits carry a Single, and bit_cast needs a source of the same size, hence the
    // narrowing first.
    return std::bit_cast<float>(static_cast<std::uint32_t>(bits_));
}
std::optional<double> Value::GetDouble() const {
    if (primitive_ != PrimitiveType::Double) return std::nullopt;
    return std::bit_cast<double>(bits_);
}
std::optional<std::int64_t> Value::GetTimeSpanTicks() const {
    return As<std::int64_t>(*this, PrimitiveType::TimeSpan);
}
std::optional<std::int64_t> Value::GetDateTimeTicks() const {
    if (primitive_ != PrimitiveType::DateTime) return std::nullopt;
    return static_cast<std::int64_t>(bits_ & 0x3FFFFFFFFFFFFFFFull);
}
std::optional<DateTimeKind> Value::GetDateTimeKind() const {
    if (primitive_ != PrimitiveType::DateTime) return std::nullopt;
    return static_cast<DateTimeKind>(bits_ >> 62);
}

// The static empty string lets this return a reference for values without text. For the others the
// reference points into the shared node and is valid only while something still owns that node.
const std::string& Value::Text() const {
    static const std::string kEmpty;
    if (kind_ == ValueKind::String || primitive_ == PrimitiveType::Decimal) {
        return *static_cast<const std::string*>(node_.get());
    }
    return kEmpty;
}

// The node pointer carries no type of its own, so kind_ is the only evidence that this cast is
// right. A kind and node that disagree would make it undefined behaviour.
const ClassObject* Value::AsObject() const {
    return kind_ == ValueKind::Object ? static_cast<const ClassObject*>(node_.get()) : nullptr;
}
ClassObject* Value::AsObject() {
    return kind_ == ValueKind::Object ? static_cast<ClassObject*>(node_.get()) : nullptr;
}
const ArrayObject* Value::AsArray() const {
    return kind_ == ValueKind::Array ? static_cast<const ArrayObject*>(node_.get()) : nullptr;
}
ArrayObject* Value::AsArray() {
    return kind_ == ValueKind::Array ? static_cast<ArrayObject*>(node_.get()) : nullptr;
}
// Shares ownership, so the object can outlive this Value. The pointer is mutable although the
// method is const, and changes through it are seen by every Value that refers to the node.
std::shared_ptr<ClassObject> Value::ObjectPtr() const {
    return kind_ == ValueKind::Object ? std::static_pointer_cast<ClassObject>(node_) : nullptr;
}
std::shared_ptr<ArrayObject> Value::ArrayPtr() const {
    return kind_ == ValueKind::Array ? std::static_pointer_cast<ArrayObject>(node_) : nullptr;
}

// Lookups can be chained: if "a" is missing, v["a"]["b"] looks up "b" in kNull, which is no
// object, and gives kNull again. A missing member and a stored null look alike here;
// ClassObject::Find tells them apart.
const Value& Value::operator[](std::string_view member) const {
    static const Value kNull;
    const ClassObject* o = AsObject();
    const Value* v = o ? o->Find(member) : nullptr;
    return v ? *v : kNull;
}

bool Equal(const Value& a, const Value& b) {
    // Iterative, so a deep graph cannot overflow the stack; node pairs already compared (or
    // under comparison) are not compared again, so shared nodes and cycles cost O(edges).
    std::set<std::pair<const void*, const void*>> seen;
    std::vector<std::pair<const Value*, const Value*>> work{{&a, &b}};
    while (!work.empty()) {
        // Copies the two pointers, since pop_back destroys the element they came from.
        auto [x, y] = work.back();
        work.pop_back();
        if (x->Kind() != y->Kind()) return false;
        switch (x->Kind()) {
            case ValueKind::Null: break;
            case ValueKind::Primitive:
                // Compares representation, not numeric value: NaNs with the same bits are equal,
                // 0.0 and -0.0 are not, and the Decimals "1.0" and "1.00" differ. The text matters
                // only for Decimal, whose bits are 0.
                if (x->Primitive() != y->Primitive() || x->Bits() != y->Bits() || x->Text() != y->Text()) {
                    return false;
                }
                break;
            case ValueKind::String:
                if (x->Text() != y->Text()) return false;
                break;
            case ValueKind::Object: {
                // The pair is recorded before its children are queued, so a cycle leading back
                // here stops. Skipping is sound because the first visit's comparisons are either
                // done or still in work, and any mismatch among them ends the whole function.
                if (!seen.emplace(x->Identity(), y->Identity()).second) break;
                const ClassObject& p = *x->AsObject();
                const ClassObject& q = *y->AsObject();
                if (p.info != q.info && !(*p.info == *q.info)) return false;
                // Must come before the loop, which uses p's indexes on q.
                if (p.values.size() != q.values.size()) return false;
                for (std::size_t i = 0; i < p.values.size(); ++i) work.emplace_back(&p.values[i], &q.values[i]);
                break;
            }
            case ValueKind::Array: {
                if (!seen.emplace(x->Identity(), y->Identity()).second) break;
                const ArrayObject& p = *x->AsArray();
                const ArrayObject& q = *y->AsArray();
                // The element count alone does not settle the shape: 2x3 and 3x2 arrays both hold
                // 6 elements, so lengths and lower bounds are compared as well.
                if (p.kind != q.kind || p.lengths != q.lengths || p.lowerBounds != q.lowerBounds ||
                    !(p.elementType == q.elementType) || p.elements.size() != q.elements.size()) {
                    return false;
                }
                for (std::size_t i = 0; i < p.elements.size(); ++i) work.emplace_back(&p.elements[i], &q.elements[i]);
                break;
            }
        }
    }
    return true;
}

}  // namespace engine::nrbf
