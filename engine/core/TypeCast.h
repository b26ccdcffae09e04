#pragma once
// dynamic_cast through a small per-thread memo keyed by the object's dynamic type. The
// library's dynamic_cast compares type names with strcmp at each step of a search that fails,
// and the engine's lookups (GetComponent, the systems, the per-type lists) ask the same few
// questions thousands of times a frame. Whether an object is a T, and where the T sits inside
// it, depends only on its dynamic type, so the cast runs once per type (and again only when
// another type took its memo entry).
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace engine {

namespace type_cast_detail {
constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;

// Out of line, so that the memo hit stays small enough to inline at every caller.
template <class T, class From> [[gnu::noinline]] std::ptrdiff_t OffsetOf(From* p) {
    T* t = dynamic_cast<T*>(p);
    return t ? std::ptrdiff_t(reinterpret_cast<std::uintptr_t>(t) - reinterpret_cast<std::uintptr_t>(p)) : kNotA;
}
} // namespace type_cast_detail

template <class T, class From> T* CachedCast(From* p) {
    static_assert(std::is_polymorphic_v<From>);
    if (!p) return nullptr;
    struct Memo {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = 0;
    };
    static thread_local Memo memo[64];
    const std::type_info* type = &typeid(*p);
    Memo& m = memo[(reinterpret_cast<std::uintptr_t>(type) * 0x9E3779B97F4A7C15ull) >> 58];
    if (m.type != type) {
        m.offset = type_cast_detail::OffsetOf<T>(p);
        m.type = type;
    }
    if (m.offset == type_cast_detail::kNotA) return nullptr;
    return reinterpret_cast<T*>(reinterpret_cast<std::uintptr_t>(p) + std::uintptr_t(m.offset));
}

} // namespace engine
