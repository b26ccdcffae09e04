#pragma once

// ArrayObject: an array of any rank, its element type and its elements.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/nrbf/Types.h"
#include "engine/nrbf/Value.h"

namespace engine::nrbf {

struct ArrayObject {
    ArrayKind kind = ArrayKind::Single;
    std::vector<std::int32_t> lengths{0};  // one per dimension (rank = lengths.size())
    std::vector<std::int32_t> lowerBounds;  // one per dimension for the *Offset kinds, else empty
    // Element type: Primitive (raw values), String, Object, SystemClass / Class (records),
    // or an array type for jagged arrays.
    TypeInfo elementType;
    std::vector<Value> elements;  // row-major; size is the product of lengths

    std::size_t Rank() const { return lengths.size(); }
    std::size_t Size() const { return elements.size(); }
};

}  // namespace engine::nrbf
