#pragma once

// ClassBuilder: builds a class object member by member, with the member types .NET records.
//
//   Value money = ClassBuilder("Fernwick.Data.MoneySaveData", lib).Int32("gold", 10).Int32("food", 2).Build();

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/nrbf/ClassObject.h"
#include "engine/nrbf/Types.h"
#include "engine/nrbf/Value.h"

namespace engine::nrbf {

class ClassBuilder {
public:
    // `library` is the full library name (see LibraryName()); empty for a system class.
    ClassBuilder(std::string typeName, std::string library);

    // Any member: its declared type and value (the writer checks they fit).
    ClassBuilder& Member(std::string name, TypeInfo type, Value value);
    // A primitive member typed by its value (Value::Int32(...) etc.).
    ClassBuilder& Primitive(std::string name, Value value);
    ClassBuilder& Bool(std::string name, bool value);
    ClassBuilder& Int32(std::string name, std::int32_t value);
    ClassBuilder& String(std::string name, std::string value);
    // A null reference in a member of the given type (e.g. an event field).
    ClassBuilder& Null(std::string name, TypeInfo type);
    ClassBuilder& BoolArray(std::string name, const std::vector<bool>& values);
    ClassBuilder& Int32Array(std::string name, std::span<const std::int32_t> values);
    // A nested record (a class object; typed Class, or SystemClass without a library).
    ClassBuilder& Record(std::string name, Value record);
    // elementType[] of records.
    ClassBuilder& RecordArray(std::string name, const std::string& elementType, const std::string& library,
                              std::vector<Value> records);
    // List<elementType> of records.
    ClassBuilder& List(std::string name, const std::string& elementType, const std::string& library,
                       std::vector<Value> items);
    // Mark the class as a .NET value type (written inline where used).
    ClassBuilder& ValueType(bool valueType = true);

    Value Build() const&;
    // Hands over what was built instead of copying it (the builder is spent).
    Value Build() &&;

private:
    ClassInfo info_;
    std::vector<Value> values_;
    bool valueType_ = false;
};

}  // namespace engine::nrbf
