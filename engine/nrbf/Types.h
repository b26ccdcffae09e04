#pragma once

// Enumerations and type descriptions of the [MS-NRBF] .NET binary formatter format.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine::nrbf {

// [MS-NRBF] 2.1.2.1 RecordTypeEnumeration.
enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
    MethodCall = 21,
    MethodReturn = 22,
};

// [MS-NRBF] 2.1.2.2 BinaryTypeEnumeration: how a member or array element is typed.
enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

// [MS-NRBF] 2.1.2.3 PrimitiveTypeEnumeration (4 is unused by the format).
enum class PrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

// [MS-NRBF] 2.4.1.1 BinaryArrayTypeEnumeration.
enum class ArrayKind : std::uint8_t {
    Single = 0,
    Jagged = 1,
    Rectangular = 2,
    SingleOffset = 3,
    JaggedOffset = 4,
    RectangularOffset = 5,
};

// DateTime kind, the top two bits of a serialized DateTime ([MS-NRBF] 2.1.1.5).
enum class DateTimeKind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2, LocalAmbiguousDst = 3 };

// True for the values a stream may carry as a primitive value (not Null, String or 4).
bool IsValuePrimitive(PrimitiveType type);
std::string_view PrimitiveTypeName(PrimitiveType type);
std::string_view RecordTypeName(RecordType type);
// The text a Decimal travels as: an optional '-', digits, then optionally '.' and digits.
bool IsDecimalText(const std::string& s);

// The type of a class member or of an array's elements: a BinaryType and its additional info.
struct TypeInfo {
    BinaryType binaryType = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Null;  // Primitive and PrimitiveArray only
    std::string className;                          // SystemClass and Class only
    std::string library;                            // Class only: the full library (assembly) name

    static TypeInfo Primitive(PrimitiveType type);
    static TypeInfo String();
    static TypeInfo Object();
    static TypeInfo SystemClass(std::string name);
    static TypeInfo Class(std::string name, std::string library);
    static TypeInfo ObjectArray();
    static TypeInfo StringArray();
    static TypeInfo PrimitiveArray(PrimitiveType type);

    friend bool operator==(const TypeInfo&, const TypeInfo&) = default;
};

}  // namespace engine::nrbf
