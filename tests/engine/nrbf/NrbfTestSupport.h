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

namespace engine::nrbf::test {

// Hand-assembles streams, little-endian as the format is.
class StreamBytes {
public:
    StreamBytes& U8(std::uint8_t v) {
        bytes.push_back(v);
        return *this;
    }
    StreamBytes& I32(std::int32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
        return *this;
    }
    StreamBytes& Str(const std::string& s) {  // LengthPrefixedString, s shorter than 128 bytes
        bytes.push_back(static_cast<std::uint8_t>(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    StreamBytes& Header(std::int32_t rootId = 1) { return U8(0).I32(rootId).I32(-1).I32(1).I32(0); }
    StreamBytes& Library(std::int32_t id, const std::string& name = "Lib") { return U8(12).I32(id).Str(name); }
    StreamBytes& End() { return U8(11); }
    std::vector<std::uint8_t> bytes;
};

}  // namespace engine::nrbf::test
