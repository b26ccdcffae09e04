#pragma once

// Helpers of the nrbf tests: fixture loading (from $FERNWICK_SOURCE_DIR/tests/data/nrbf).

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace engine::nrbf::test {

inline std::string FixturePath(const std::string& name) {
    const char* root = std::getenv("FERNWICK_SOURCE_DIR");
    return std::string(root ? root : ".") + "/tests/data/nrbf/" + name;
}

// The fixture's bytes; empty when it cannot be read.
inline std::vector<std::uint8_t> LoadFixture(const std::string& name) {
    std::ifstream in(FixturePath(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline const std::string kProgramLibrary = "Program, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

}  // namespace engine::nrbf::test
