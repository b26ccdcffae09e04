#pragma once
// The keep-stored-extras pass over a section's field list: every per-item array of a freshly
// saved section gets the stored entries beyond its length appended, so positions the live
// lists no longer have (a list that failed to load, items a later version adds) keep their
// stored values. Scalars, nested records and whole-state lists (the characters) are left alone.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Fernwick::Data {

class KeepStoredExtras {
public:
    // First pass, over the stored section: remembers its arrays in visit order.
    class Collect {
    public:
        template <class T> void Bool(std::string_view, T&) {}
        template <class T> void Int(std::string_view, T&) {}
        template <class T> void String(std::string_view, T&) {}
        template <class T> void Enum(std::string_view, T&) {}
        void Null(std::string_view, const char*) {}
        void BoolArray(std::string_view, std::vector<bool>& v) { arrays.push_back(&v); }
        void IntArray(std::string_view, std::vector<int32_t>& v) { arrays.push_back(&v); }
        template <class T, class F> void Record(std::string_view, const char*, T&, F) {}
        template <class T, class F> void RecordArray(std::string_view, const char*, std::vector<T>& v, F) {
            arrays.push_back(&v);
        }
        template <class T, class F> void List(std::string_view, const char*, std::vector<T>&, F) {}

        std::vector<const void*> arrays;
    };

    // Second pass, over the new section: the same field list visits the arrays in the same order.
    explicit KeepStoredExtras(const Collect& stored) : stored_(stored.arrays) {}

    template <class T> void Bool(std::string_view, T&) {}
    template <class T> void Int(std::string_view, T&) {}
    template <class T> void String(std::string_view, T&) {}
    template <class T> void Enum(std::string_view, T&) {}
    void Null(std::string_view, const char*) {}
    void BoolArray(std::string_view, std::vector<bool>& v) { Append(v); }
    void IntArray(std::string_view, std::vector<int32_t>& v) { Append(v); }
    template <class T, class F> void Record(std::string_view, const char*, T&, F) {}
    template <class T, class F> void RecordArray(std::string_view, const char*, std::vector<T>& v, F) { Append(v); }
    template <class T, class F> void List(std::string_view, const char*, std::vector<T>&, F) {}

private:
    template <class T> void Append(std::vector<T>& now) {
        if (next_ >= stored_.size()) return;
        const auto& stored = *static_cast<const std::vector<T>*>(stored_[next_++]);
        for (size_t i = now.size(); i < stored.size(); ++i) now.push_back(stored[i]);
    }

    const std::vector<const void*>& stored_;
    size_t next_ = 0;
};

} // namespace Fernwick::Data
