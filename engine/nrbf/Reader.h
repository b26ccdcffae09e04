#pragma once

// Reader: decodes an [MS-NRBF] stream (what a .NET BinaryFormatter writes for a plain object
// graph) into a resolved Value graph.
//
// Contract: never throws, never crashes, never loops; every allocation is bounded by the input
// size or by the budgets below. A truncated, malformed, inconsistent, cyclic or oversized stream
// gives an error that names the byte offset and the reason. References (MemberReference, also
// forward ones) are resolved: the result holds no ids. An object referenced twice is one shared
// node. Cycles (an object that contains itself, directly or through others) are rejected.

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/nrbf/Result.h"
#include "engine/nrbf/Value.h"

namespace engine::nrbf {

struct ReaderOptions {
    // Total class members plus array elements the graph may hold (each costs ~32 bytes).
    std::size_t maxValues = std::size_t{1} << 20;
    // Total bytes of string text in the resolved graph, counting every reference to a string
    // again (bounds what a consumer walking the graph, e.g. a JSON dump, has to produce).
    std::size_t maxStringBytes = std::size_t{1} << 24;
    // Deepest nesting of objects and arrays in the resolved graph (the root is depth 1).
    std::size_t maxDepth = 256;
    // Accept bytes after MessageEnd (a .NET reader stops there); rejected by default.
    bool allowTrailingBytes = false;
};

class Reader {
public:
    explicit Reader(ReaderOptions options = {}) : options_(options) {}

    // The root object of the stream.
    Result<Value> Read(std::span<const std::uint8_t> bytes) const;

private:
    ReaderOptions options_;
};

// Shorthand for Reader(options).Read(bytes).
Result<Value> Read(std::span<const std::uint8_t> bytes, const ReaderOptions& options = {});

}  // namespace engine::nrbf
