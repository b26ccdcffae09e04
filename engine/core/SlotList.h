#pragma once
// The worlds keep their per-component records ("slots") in a vector of owners, each slot
// knowing its own place (`index`), so removal is constant time.
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class Slot>
Slot& AppendSlot(std::vector<std::unique_ptr<Slot>>& slots) {
    auto s = std::make_unique<Slot>();
    s->index = slots.size();
    slots.push_back(std::move(s));
    return *slots.back();
}

// The last slot takes the removed one's place; the removed one is freed.
template <class Slot>
void EraseSlot(std::vector<std::unique_ptr<Slot>>& slots, std::size_t i) {
    std::swap(slots[i], slots.back());
    slots[i]->index = i;
    slots.pop_back();
}

} // namespace engine
