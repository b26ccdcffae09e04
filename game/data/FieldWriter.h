#pragma once
// Writes a section's field list as the stream's class record: members in visit order, with
// the names and exact member types the file has always had.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/nrbf/ClassBuilder.h"
#include "game/data/SaveFormat.h"

namespace Fernwick::Data {

class FieldWriter {
public:
    explicit FieldWriter(const char* className) : b_(className, SaveFormat::Library()) {}

    void Bool(std::string_view m, const bool& v) { b_.Bool(std::string(m), v); }
    void Int(std::string_view m, const int32_t& v) { b_.Int32(std::string(m), v); }
    void String(std::string_view m, const std::string& v) { b_.String(std::string(m), v); }
    // Enumerations are stored as their 32-bit values.
    template <class E> void Enum(std::string_view m, const E& v) { b_.Int32(std::string(m), static_cast<int32_t>(v)); }
    void BoolArray(std::string_view m, const std::vector<bool>& v) { b_.BoolArray(std::string(m), v); }
    void IntArray(std::string_view m, const std::vector<int32_t>& v) { b_.Int32Array(std::string(m), v); }
    // A member the file keeps as a null reference of a system type (the records' event fields).
    void Null(std::string_view m, const char* systemType) {
        b_.Null(std::string(m), engine::nrbf::TypeInfo::SystemClass(systemType));
    }

    // `fields(archive, value)` visits the nested record's own field list.
    template <class T, class F> void Record(std::string_view m, const char* className, T& value, F fields) {
        b_.Record(std::string(m), Nested(className, value, fields));
    }
    template <class T, class F>
    void RecordArray(std::string_view m, const char* className, std::vector<T>& items, F fields) {
        b_.RecordArray(std::string(m), className, SaveFormat::Library(), Each(className, items, fields));
    }
    template <class T, class F> void List(std::string_view m, const char* className, std::vector<T>& items, F fields) {
        b_.List(std::string(m), className, SaveFormat::Library(), Each(className, items, fields));
    }

    engine::nrbf::Value Build() && { return std::move(b_).Build(); }

private:
    template <class T, class F> static engine::nrbf::Value Nested(const char* className, T& value, F& fields) {
        FieldWriter w(className);
        fields(w, value);
        return std::move(w).Build();
    }
    template <class T, class F>
    static std::vector<engine::nrbf::Value> Each(const char* className, std::vector<T>& items, F& fields) {
        std::vector<engine::nrbf::Value> records;
        records.reserve(items.size());
        for (auto& item : items) records.push_back(Nested(className, item, fields));
        return records;
    }

    engine::nrbf::ClassBuilder b_;
};

} // namespace Fernwick::Data
