#pragma once

// ClassInfo and ClassObject: a class record's metadata and one instance of it.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/nrbf/Types.h"
#include "engine/nrbf/Value.h"

namespace engine::nrbf {

struct MemberInfo {
    std::string name;
    TypeInfo type;
    friend bool operator==(const MemberInfo&, const MemberInfo&) = default;
};

// The metadata a class record carries; shared by every object of that class in a stream.
struct ClassInfo {
    std::string name;     // full type name, e.g. "Fernwick.Data.MoneySaveData"
    std::string library;  // full library (assembly) name; empty for a system class
    std::vector<MemberInfo> members;
    // False when read from ClassWithMembers / SystemClassWithMembers (members then typed
    // Object); the writer always writes member types.
    bool hasMemberTypes = true;

    bool IsSystemClass() const { return library.empty(); }
    // Index of member `name`, or -1.
    int IndexOf(std::string_view member) const;

    // Same name, library and members (hasMemberTypes is a record-form detail, not compared).
    friend bool operator==(const ClassInfo& a, const ClassInfo& b) {
        return a.name == b.name && a.library == b.library && a.members == b.members;
    }
};

struct ClassObject {
    std::shared_ptr<const ClassInfo> info;
    std::vector<Value> values;  // one per info->members, same order
    // A .NET value type (struct): written inline where it is used, never referenced. The
    // reader sets it for class records met inline in a member or element position.
    bool valueType = false;

    const std::string& TypeName() const { return info->name; }
    const std::string& Library() const { return info->library; }
    std::size_t MemberCount() const { return values.size(); }
    const std::string& MemberName(std::size_t i) const { return info->members[i].name; }
    // nullptr when there is no member of that name.
    const Value* Find(std::string_view member) const;
    Value* Find(std::string_view member);
};

}  // namespace engine::nrbf
