#pragma once
// A growable list that reports single additions and removals. Add and Remove raise Added and
// Removed after the list has changed; every other operation (bulk append, clear, indexing)
// raises nothing. Copies get no subscribers: handlers belong to one list.
#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/core/Event.h"

namespace Fernwick::Utils {

template <class T>
class ObservableList {
public:
    using value_type = T;
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    engine::Event<> Added;
    engine::Event<> Removed;

    ObservableList() = default;
    ObservableList(std::initializer_list<T> items) : items_(items) {}

    void Add(T item) {
        items_.push_back(std::move(item));
        Added.Raise();
    }
    // Removes the first equal item; raises Removed only when one was removed.
    bool Remove(const T& item) {
        auto it = std::find(items_.begin(), items_.end(), item);
        if (it == items_.end()) return false;
        items_.erase(it);
        Removed.Raise();
        return true;
    }

    template <class Range>
    void AddRange(const Range& range) {
        items_.insert(items_.end(), std::begin(range), std::end(range));
    }
    void Clear() { items_.clear(); }

    T& operator[](std::size_t i) { return items_[i]; }
    const T& operator[](std::size_t i) const { return items_[i]; }
    int Count() const { return static_cast<int>(items_.size()); }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    iterator begin() { return items_.begin(); }
    iterator end() { return items_.end(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    const std::vector<T>& Items() const { return items_; }

private:
    std::vector<T> items_;
};

} // namespace Fernwick::Utils
