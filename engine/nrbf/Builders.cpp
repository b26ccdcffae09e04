/*
 * Builds nrbf arrays and generic lists from plain C++ values, and reads such a list back into its
 * items. The array makers box their input into Value elements where needed and end in MakeSingle,
 * which fills in a one-dimensional ArrayObject. MakeList wraps a record array in a class object
 * with the fields _items, _size and _version, and ListItems relies on the first two to undo it.
 */
#include "engine/nrbf/Builders.h"

#include <memory>
#include <utility>

#include "engine/nrbf/ArrayObject.h"
#include "engine/nrbf/ClassBuilder.h"
#include "engine/nrbf/ClassObject.h"

namespace engine::nrbf {

std::string LibraryName(const std::string& assembly, const std::string& version) {
    return assembly + ", Version=" + version + ", Culture=neutral, PublicKeyToken=null";
}

namespace {
Value MakeSingle(TypeInfo elementType, std::vector<Value> elements, ArrayKind kind = ArrayKind::Single) {
    auto a = std::make_shared<ArrayObject>();
    a->kind = kind;
    // The length has to be read before elements is moved from below; afterwards the vector is
    // empty and the array would claim length 0.
    a->lengths = {static_cast<std::int32_t>(elements.size())};
    a->elementType = std::move(elementType);
    a->elements = std::move(elements);
    return Value::Array(std::move(a));
}
}  // namespace

Value MakePrimitiveArray(PrimitiveType type, std::vector<Value> elements) {
    return MakeSingle(TypeInfo::Primitive(type), std::move(elements));
}

Value MakeBoolArray(const std::vector<bool>& values) {
    std::vector<Value> e;
    e.reserve(values.size());
    for (bool b : values) e.push_back(Value::Boolean(b));
    return MakePrimitiveArray(PrimitiveType::Boolean, std::move(e));
}

Value MakeInt32Array(std::span<const std::int32_t> values) {
    std::vector<Value> e;
    e.reserve(values.size());
    for (std::int32_t v : values) e.push_back(Value::Int32(v));
    return MakePrimitiveArray(PrimitiveType::Int32, std::move(e));
}

Value MakeStringArray(const std::vector<std::optional<std::string>>& values) {
    std::vector<Value> e;
    e.reserve(values.size());
    // A missing entry becomes a default Value, which keeps it distinct from an empty string.
    for (const auto& s : values) e.push_back(s ? Value::String(*s) : Value());
    return MakeSingle(TypeInfo::String(), std::move(e));
}

Value MakeObjectArray(std::vector<Value> elements) { return MakeSingle(TypeInfo::Object(), std::move(elements)); }

// An empty library selects a system class as element type. RecordArrayType and ListTypeName branch
// on the same condition, so pass all of them the same pair.
Value MakeRecordArray(const std::string& elementType, const std::string& library, std::vector<Value> records) {
    return MakeSingle(library.empty() ? TypeInfo::SystemClass(elementType) : TypeInfo::Class(elementType, library),
                      std::move(records));
}

TypeInfo RecordArrayType(const std::string& elementType, const std::string& library) {
    return library.empty() ? TypeInfo::SystemClass(elementType + "[]") : TypeInfo::Class(elementType + "[]", library);
}

// With element type "Game.Item" and library "Game" the result is
// "System.Collections.Generic.List`1[[Game.Item, Game]]"; without a library it ends in
// "[[Game.Item]]".
std::string ListTypeName(const std::string& elementType, const std::string& library) {
    return "System.Collections.Generic.List`1[[" + elementType + (library.empty() ? "" : ", " + library) + "]]";
}

TypeInfo ListType(const std::string& elementType, const std::string& library) {
    return TypeInfo::SystemClass(ListTypeName(elementType, library));
}

// Capacity starts at 4 and doubles until the count fits: 0 gives 0, 3 gives 4, 5 gives 8.
std::int32_t ListCapacity(std::size_t count) {
    if (count == 0) return 0;
    std::size_t capacity = 4;
    while (capacity < count) capacity *= 2;
    return static_cast<std::int32_t>(capacity);
}

Value MakeList(const std::string& elementType, const std::string& library, std::vector<Value> items) {
    // The real count is taken before padding, since _size must not include the spare slots. Five
    // items give an _items array of 8, the last three default Values, with _size and _version both
    // 5.
    const std::size_t size = items.size();
    items.resize(static_cast<std::size_t>(ListCapacity(size)));
    return ClassBuilder(ListTypeName(elementType, library), "")
        .Member("_items", RecordArrayType(elementType, library), MakeRecordArray(elementType, library, std::move(items)))
        .Int32("_size", static_cast<std::int32_t>(size))
        .Int32("_version", static_cast<std::int32_t>(size))
        .Build();
}

Result<std::vector<Value>> ListItems(const Value& list) {
    using R = Result<std::vector<Value>>;
    const ClassObject* o = list.AsObject();
    // Only the start of the type name is compared, so a list of any element type passes; the
    // caller checks the items themselves.
    if (!o || o->TypeName().rfind("System.Collections.Generic.List`1", 0) != 0) {
        return R::Fail("nrbf: not a System.Collections.Generic.List`1 object");
    }
    const ArrayObject* items = list["_items"].AsArray();
    const auto size = list["_size"].GetInt32();
    if (!size) return R::Fail("nrbf: list " + o->TypeName() + " has no Int32 _size");
    if (!items) {
        // A null _items is accepted only together with _size 0 and reads as an empty list.
        if (*size == 0 && list["_items"].IsNull()) return R::Ok({});
        return R::Fail("nrbf: list " + o->TypeName() + " has no _items array");
    }
    if (*size < 0 || static_cast<std::size_t>(*size) > items->elements.size()) {
        return R::Fail("nrbf: list " + o->TypeName() + " has _size " + std::to_string(*size) + " but " +
                       std::to_string(items->elements.size()) + " slots");
    }
    // Copies the first _size elements and leaves out the spare slots behind them; the range check
    // above keeps the end iterator inside the array.
    return R::Ok(std::vector<Value>(items->elements.begin(), items->elements.begin() + *size));
}

}  // namespace engine::nrbf
