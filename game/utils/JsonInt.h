#pragma once
// Reading a bounded whole number out of a content file's JSON object.
#include <cstdint>
#include <nlohmann/json.hpp>

namespace Fernwick::Utils {

// True and `out` set when `field` is an integer within [lo, hi]; `out` untouched otherwise.
inline bool ReadBoundedInt(const nlohmann::json& entry, const char* field, int32_t lo, int32_t hi, int32_t& out) {
    auto it = entry.find(field);
    if (it == entry.end() || !it->is_number_integer()) return false;
    const int64_t v = it->get<int64_t>();
    if (v < lo || v > hi) return false;
    out = static_cast<int32_t>(v);
    return true;
}

} // namespace Fernwick::Utils
