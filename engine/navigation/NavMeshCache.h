#pragma once
// Baked nav meshes on disk: one file per input hash, with a checksum so a damaged file is
// noticed and rebaked rather than trusted.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/navigation/NavMeshTiles.h"

namespace engine {

class NavMeshCache {
public:
    static std::string FileFor(const std::string& folder, uint64_t hash);
    // Written to a temporary file and renamed, so a crash mid-write leaves no half file.
    static bool Save(const std::string& path, uint64_t hash, const NavMeshTiles& tiles, std::string& error);
    // nullopt with an empty error: no file. With an error: the file is unusable.
    static std::optional<NavMeshTiles> Load(const std::string& path, uint64_t hash, std::string& error);
};

} // namespace engine
