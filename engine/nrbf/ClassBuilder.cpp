/*
 * Collects a class record's name, library, member types and member values, then wraps them in a
 * Value. The typed adders all end in Member, which appends one entry to info_.members and one to
 * values_, so the two vectors keep the same length and order. Adders return the builder itself,
 * which is what lets calls chain, and members come out in the order they were added. Build then
 * moves the collected state into a new ClassObject.
 */
#include "engine/nrbf/ClassBuilder.h"

#include <utility>

#include "engine/nrbf/Builders.h"

namespace engine::nrbf {

ClassBuilder::ClassBuilder(std::string typeName, std::string library) {
    info_.name = std::move(typeName);
    info_.library = std::move(library);
}

ClassBuilder& ClassBuilder::Member(std::string name, TypeInfo type, Value value) {
    info_.members.push_back({std::move(name), std::move(type)});
    values_.push_back(std::move(value));
    return *this;
}

ClassBuilder& ClassBuilder::Primitive(std::string name, Value value) {
    // The type is read before the call because the order in which arguments are evaluated is
    // unspecified: in one expression, the value could already have been moved from.
    const PrimitiveType type = value.Primitive();
    return Member(std::move(name), TypeInfo::Primitive(type), std::move(value));
}

ClassBuilder& ClassBuilder::Bool(std::string name, bool value) {
    return Primitive(std::move(name), Value::Boolean(value));
}

ClassBuilder& ClassBuilder::Int32(std::string name, std::int32_t value) {
    return Primitive(std::move(name), Value::Int32(value));
}

ClassBuilder& ClassBuilder::String(std::string name, std::string value) {
    return Member(std::move(name), TypeInfo::String(), Value::String(std::move(value)));
}

ClassBuilder& ClassBuilder::Null(std::string name, TypeInfo type) {
    return Member(std::move(name), std::move(type), Value());
}

ClassBuilder& ClassBuilder::BoolArray(std::string name, const std::vector<bool>& values) {
    return Member(std::move(name), TypeInfo::PrimitiveArray(PrimitiveType::Boolean), MakeBoolArray(values));
}

ClassBuilder& ClassBuilder::Int32Array(std::string name, std::span<const std::int32_t> values) {
    return Member(std::move(name), TypeInfo::PrimitiveArray(PrimitiveType::Int32), MakeInt32Array(values));
}

ClassBuilder& ClassBuilder::Record(std::string name, Value record) {
    TypeInfo type = TypeInfo::Object();
    // Anything but a class object, such as a null or an array, keeps the declared type Object. The
    // names must be copied here, before `record` is moved below.
    if (const ClassObject* o = record.AsObject()) {
        type = o->Library().empty() ? TypeInfo::SystemClass(o->TypeName()) : TypeInfo::Class(o->TypeName(), o->Library());
    }
    return Member(std::move(name), std::move(type), std::move(record));
}

ClassBuilder& ClassBuilder::RecordArray(std::string name, const std::string& elementType, const std::string& library,
                                        std::vector<Value> records) {
    return Member(std::move(name), RecordArrayType(elementType, library),
                  MakeRecordArray(elementType, library, std::move(records)));
}

ClassBuilder& ClassBuilder::List(std::string name, const std::string& elementType, const std::string& library,
                                 std::vector<Value> items) {
    return Member(std::move(name), ListType(elementType, library), MakeList(elementType, library, std::move(items)));
}

ClassBuilder& ClassBuilder::ValueType(bool valueType) {
    valueType_ = valueType;
    return *this;
}

// Works on a copy, so this builder can take more members and be built again. The temporary copy is
// an rvalue, so the call picks the overload below and does not recurse.
Value ClassBuilder::Build() const& { return ClassBuilder(*this).Build(); }

Value ClassBuilder::Build() && {
    auto o = std::make_shared<ClassObject>();
    // The metadata is frozen as const here. Each Build makes its own ClassInfo, so two objects
    // built alike compare equal in metadata but do not share it.
    o->info = std::make_shared<const ClassInfo>(std::move(info_));
    o->values = std::move(values_);
    o->valueType = valueType_;
    return Value::Object(std::move(o));
}

}  // namespace engine::nrbf
