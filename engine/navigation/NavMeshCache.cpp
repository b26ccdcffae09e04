/*
 * Stores baked tiles in one binary file and reads them back. Save writes a header, then each tile
 * as a length and its bytes, then a checksum over everything before it. Load checks in the
 * opposite direction: checksum first, then format, input hash and layout, and the tiles last. Both
 * must handle the fields in the same order and widths, and numbers are written in the machine's
 * own byte order.
 */
#include "engine/navigation/NavMeshCache.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {
namespace {
constexpr uint32_t kMagic = 0x4D4E5746;  // "FWNM"
// Raise this when the order or width of the stored fields changes; Load refuses other versions.
constexpr uint32_t kVersion = 1;

// FNV-1a: xor a byte, then multiply, with overflow wrapping as unsigned arithmetic does. It
// reveals accidental damage and nothing more.
uint64_t Fnv64(const unsigned char* p, size_t n) {
    uint64_t h = 1469598103934665603ull;
    for (size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

// Appends the raw bytes of v, so T must be trivially copyable. Callers convert int and size_t to
// fixed-width types first to pin the layout.
template <class T> void Put(std::vector<unsigned char>& out, const T& v) {
    const auto* p = reinterpret_cast<const unsigned char*>(&v);
    out.insert(out.end(), p, p + sizeof(T));
}

// Reads values in sequence from a buffer it does not own. pos stays at or below end, so end - pos
// cannot wrap; a failed Get changes neither v nor pos.
struct Reader {
    const std::vector<unsigned char>& in;
    size_t pos = 0;
    size_t end;
    template <class T> bool Get(T& v) {
        if (end - pos < sizeof(T)) return false;
        std::memcpy(&v, in.data() + pos, sizeof(T));
        pos += sizeof(T);
        return true;
    }
};
} // namespace

std::string NavMeshCache::FileFor(const std::string& folder, uint64_t hash) {
    // The longest name is 8 + 16 + 4 characters plus the terminator, 29 bytes.
    char name[40];
    std::snprintf(name, sizeof name, "navmesh-%016llx.bin", static_cast<unsigned long long>(hash));
    return (std::filesystem::path(folder) / name).string();
}

bool NavMeshCache::Save(const std::string& path, uint64_t hash, const NavMeshTiles& t, std::string& error) {
    std::vector<unsigned char> out;
    Put(out, kMagic);
    Put(out, kVersion);
    Put(out, hash);
    for (float f : t.origin) Put(out, f);
    Put(out, t.tileWidth);
    Put(out, t.tileHeight);
    Put(out, int32_t(t.maxTiles));
    Put(out, int32_t(t.maxPolys));
    Put(out, int32_t(t.polygons));
    Put(out, uint32_t(t.tiles.size()));
    for (auto& tile : t.tiles) {
        Put(out, uint32_t(tile.size()));
        out.insert(out.end(), tile.begin(), tile.end());
    }
    // The hash is computed before Put appends it, so it does not cover itself.
    Put(out, Fnv64(out.data(), out.size()));

    std::error_code ec;
    std::filesystem::path p(path);
    // A failure here is not reported by itself; it shows up when the temporary file cannot be
    // opened.
    std::filesystem::create_directories(p.parent_path(), ec);
    auto tmp = p;
    tmp += ".tmp";
    {
        // The inner scope closes the stream before the rename.
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        if (!f) {
            error = "cannot write " + tmp.string();
            return false;
        }
        f.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
        if (!f) {
            error = "write failed for " + tmp.string();
            return false;
        }
    }
    std::filesystem::rename(tmp, p, ec);
    if (ec) {
        error = "cannot rename " + tmp.string() + ": " + ec.message();
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

std::optional<NavMeshTiles> NavMeshCache::Load(const std::string& path, uint64_t hash, std::string& error) {
    error.clear();
    std::ifstream f(path, std::ios::binary);
    // A missing file is the normal first run, told apart by the empty error; Bake then stays
    // quiet.
    if (!f) return std::nullopt;
    std::vector<unsigned char> in((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // Guards the size - 8 below against wrapping. Reader checks the bounds of the individual
    // fields.
    if (in.size() < 8 + 32) {
        error = "file too short";
        return std::nullopt;
    }
    uint64_t stored;
    std::memcpy(&stored, in.data() + in.size() - 8, 8);
    if (stored != Fnv64(in.data(), in.size() - 8)) {
        error = "checksum mismatch";
        return std::nullopt;
    }
    // Ends before the checksum, so its bytes cannot be read as tile data.
    Reader r{in, 0, in.size() - 8};
    uint32_t magic = 0, version = 0, count = 0;
    uint64_t fileHash = 0;
    int32_t maxTiles = 0, maxPolys = 0, polygons = 0;
    NavMeshTiles t;
    bool ok = r.Get(magic) && r.Get(version) && r.Get(fileHash) && r.Get(t.origin[0]) && r.Get(t.origin[1]) &&
              r.Get(t.origin[2]) && r.Get(t.tileWidth) && r.Get(t.tileHeight) && r.Get(maxTiles) && r.Get(maxPolys) &&
              r.Get(polygons) && r.Get(count);
    if (!ok || magic != kMagic) {
        error = "not a nav mesh cache file";
        return std::nullopt;
    }
    if (version != kVersion) {
        error = "format version " + std::to_string(version);
        return std::nullopt;
    }
    // The hash in the file counts, not the one in its name, so a renamed or copied file is
    // refused.
    if (fileHash != hash) {
        error = "built from other input";
        return std::nullopt;
    }
    // Bounds count before it is used to reserve memory.
    if (maxTiles <= 0 || maxPolys <= 0 || count > uint32_t(maxTiles)) {
        error = "bad layout";
        return std::nullopt;
    }
    t.maxTiles = maxTiles;
    t.maxPolys = maxPolys;
    t.polygons = polygons;
    t.tiles.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t size = 0;
        // Compares with the bytes left instead of adding to pos, so a huge size cannot overflow.
        if (!r.Get(size) || size > r.end - r.pos) {
            error = "truncated tile " + std::to_string(i);
            return std::nullopt;
        }
        t.tiles.emplace_back(in.begin() + std::ptrdiff_t(r.pos), in.begin() + std::ptrdiff_t(r.pos + size));
        r.pos += size;
    }
    if (r.pos != r.end) {
        error = "trailing bytes";
        return std::nullopt;
    }
    return t;
}

} // namespace engine
