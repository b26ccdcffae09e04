#pragma once

// Builders of the values a save writes: primitive, string and record arrays, .NET generic lists;
// and readers of lists. Classes are built with ClassBuilder.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/nrbf/Result.h"
#include "engine/nrbf/Types.h"
#include "engine/nrbf/Value.h"

namespace engine::nrbf {

// "Name, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null".
std::string LibraryName(const std::string& assembly, const std::string& version = "0.0.0.0");

// A 1-D zero-based array of primitives of `type` (written as ArraySinglePrimitive); every
// element must be a primitive of that type.
Value MakePrimitiveArray(PrimitiveType type, std::vector<Value> elements);
Value MakeBoolArray(const std::vector<bool>& values);
Value MakeInt32Array(std::span<const std::int32_t> values);
// string[] (ArraySingleString); nullopt elements are null.
Value MakeStringArray(const std::vector<std::optional<std::string>>& values);
// object[] (ArraySingleObject); elements of any kind.
Value MakeObjectArray(std::vector<Value> elements);
// elementType[] of records of a class in `library` (BinaryArray, element type Class).
Value MakeRecordArray(const std::string& elementType, const std::string& library, std::vector<Value> records);

// The member type .NET records for a field of type elementType[] (Class "elementType[]").
TypeInfo RecordArrayType(const std::string& elementType, const std::string& library);

// "System.Collections.Generic.List`1[[elementType, library]]".
std::string ListTypeName(const std::string& elementType, const std::string& library);
// The member type of a List<elementType> field (SystemClass with ListTypeName).
TypeInfo ListType(const std::string& elementType, const std::string& library);

// .NET's List<T> capacity after `count` Adds to a new list: 0, then 4, doubling.
std::int32_t ListCapacity(std::size_t count);

// A System.Collections.Generic.List<elementType> of records as .NET serializes it: members
// _items (an elementType[] of the capacity's length, unused slots null), _size, _version (the
// number of Adds that built it).
Value MakeList(const std::string& elementType, const std::string& library, std::vector<Value> items);

// The items of a List`1 object (the first _size of _items). Fails if `list` is not one.
Result<std::vector<Value>> ListItems(const Value& list);

}  // namespace engine::nrbf
