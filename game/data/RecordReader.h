#pragma once
// Reads a stored class record's members by name with their exact types. The first problem is
// kept (member name and what is wrong); later reads after a problem do nothing, so a section
// reads all its fields and checks Ok() once.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/nrbf/Value.h"

namespace Fernwick::Data {

class RecordReader {
public:
    // Checks that `record` is an object of class `className`.
    RecordReader(const engine::nrbf::Value& record, std::string_view className);

    void Bool(std::string_view member, bool& out);
    void Int(std::string_view member, int32_t& out);
    // A null string reads as empty.
    void String(std::string_view member, std::string& out);
    // A null array reads as empty (nothing to apply).
    void BoolArray(std::string_view member, std::vector<bool>& out);
    void IntArray(std::string_view member, std::vector<int32_t>& out);
    // The elements of a record array (null → empty); each element is checked by its reader.
    void RecordArray(std::string_view member, std::vector<engine::nrbf::Value>& out);
    // The items of a List<...> member.
    void List(std::string_view member, std::vector<engine::nrbf::Value>& out);
    // A nested record member (null is an error).
    const engine::nrbf::Value* Record(std::string_view member);

    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }
    void Fail(std::string_view member, std::string_view why);

private:
    const engine::nrbf::Value* Member(std::string_view member);

    const engine::nrbf::Value& record_;
    std::string error_;
};

} // namespace Fernwick::Data
