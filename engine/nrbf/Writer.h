#pragma once

// Writer: encodes a Value graph as a .NET BinaryFormatter would.
//
// Layout, as the .NET runtime writes it: SerializationHeader (root id 1, header id -1, version
// 1.0); the root record, then every referenced object and array as a top-level record in the
// order first met (breadth-first), each once; MessageEnd. Ids come from one counter in order of
// first meeting, shared with libraries. A BinaryLibrary record precedes the first record that
// needs it. The first object of a class is a ClassWithMembersAndTypes (or
// SystemClassWithMembersAndTypes for a class without a library), later objects of the same class
// layout a ClassWithId. Strings are BinaryObjectString records inline where first met, later
// MemberReferences. Objects and arrays in members or elements are MemberReferences, except
// value-type objects (ClassObject::valueType), written inline with negative ids. Runs of null
// elements become ObjectNull / ObjectNullMultiple256 / ObjectNullMultiple. 1-D zero-based arrays
// of primitives, strings and objects use ArraySinglePrimitive / ArraySingleString /
// ArraySingleObject, all other arrays BinaryArray.

#include <cstdint>
#include <vector>

#include "engine/nrbf/Result.h"
#include "engine/nrbf/Value.h"

namespace engine::nrbf {

struct WriterOptions {
    // Write equal string texts once and reference them afterwards (as .NET does for one string
    // object, e.g. interned literals); when false, only the same shared string node is reused.
    bool shareEqualStrings = true;
};

class Writer {
public:
    explicit Writer(WriterOptions options = {}) : options_(options) {}

    // Fails (without throwing) when the root is not an object, array or string, or when a value
    // does not fit its declared member or element type.
    Result<std::vector<std::uint8_t>> Write(const Value& root) const;

private:
    WriterOptions options_;
};

// Shorthand for Writer(options).Write(root).
Result<std::vector<std::uint8_t>> Write(const Value& root, const WriterOptions& options = {});

}  // namespace engine::nrbf
