#pragma once
// Reads a stored class record's members by name with their exact types. The first problem is
// kept (member name and what is wrong); later reads after a problem do nothing, so a section
// reads all its fields and checks Ok() once. It is one of the archives a section's field list
// is visited with (see Section.h).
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
    // Stored as the enumeration's 32-bit value.
    template <class E> void Enum(std::string_view member, E& out) {
        int32_t v = 0;
        Int(member, v);
        if (Ok()) out = static_cast<E>(v);
    }
    // Null members of the record (event fields) carry nothing to read.
    void Null(std::string_view, const char*) {}

    // A nested record member (null is an error), read by `fields(reader, value)`.
    template <class T, class F> void Record(std::string_view member, const char* className, T& value, F fields) {
        if (const engine::nrbf::Value* v = RecordValue(member)) ReadNested(member, *v, className, value, fields);
    }
    // The elements of a record array (null → empty), each read by `fields`; an element's
    // problem is named "member[i]: ...".
    template <class T, class F>
    void RecordArray(std::string_view member, const char* className, std::vector<T>& out, F fields) {
        std::vector<engine::nrbf::Value> stored;
        RecordArrayValues(member, stored);
        ReadEach(member, stored, className, out, fields);
    }
    // The items of a List<...> member, each read by `fields`.
    template <class T, class F> void List(std::string_view member, const char* className, std::vector<T>& out, F fields) {
        std::vector<engine::nrbf::Value> stored;
        ListValues(member, stored);
        if (skippedItems) ReadEachKeepingGood(member, stored, className, out, fields);
        else ReadEach(member, stored, className, out, fields);
    }

    // When set, a damaged item of a List is left out and its problem ("member[i]: ...") is
    // added here instead of failing the whole record: one broken item must not take the
    // others with it.
    std::vector<std::string>* skippedItems = nullptr;

    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }
    void Fail(std::string_view member, std::string_view why);

private:
    const engine::nrbf::Value* Member(std::string_view member);
    const engine::nrbf::Value* RecordValue(std::string_view member);
    void RecordArrayValues(std::string_view member, std::vector<engine::nrbf::Value>& out);
    void ListValues(std::string_view member, std::vector<engine::nrbf::Value>& out);

    template <class T, class F>
    void ReadNested(std::string_view member, const engine::nrbf::Value& v, const char* className, T& value, F& fields) {
        RecordReader nested(v, className);
        fields(nested, value);
        if (!nested.Ok()) Fail(member, nested.Error());
    }
    template <class T, class F>
    void ReadEach(std::string_view member, const std::vector<engine::nrbf::Value>& stored, const char* className,
                  std::vector<T>& out, F& fields) {
        if (!Ok()) return;
        out.clear();
        out.reserve(stored.size());
        for (size_t i = 0; i < stored.size() && Ok(); ++i)
            ReadNested(std::string(member) + "[" + std::to_string(i) + "]", stored[i], className, out.emplace_back(),
                       fields);
    }

    template <class T, class F>
    void ReadEachKeepingGood(std::string_view member, const std::vector<engine::nrbf::Value>& stored,
                             const char* className, std::vector<T>& out, F& fields) {
        if (!Ok()) return;
        out.clear();
        out.reserve(stored.size());
        for (size_t i = 0; i < stored.size(); ++i) {
            RecordReader nested(stored[i], className);
            T value{};
            fields(nested, value);
            if (nested.Ok()) out.push_back(std::move(value));
            else skippedItems->push_back(std::string(member) + "[" + std::to_string(i) + "]: " + nested.Error());
        }
    }

    const engine::nrbf::Value& record_;
    std::string error_;
};

} // namespace Fernwick::Data
