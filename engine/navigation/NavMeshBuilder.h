#pragma once
// Recast pipeline: rasterises the input per tile (in parallel) and turns each tile into
// Detour tile data. Detour area = nav area id; poly flags = 1 << (area % 16).
#include <optional>
#include <string>

#include "engine/navigation/NavMeshSystem.h"
#include "engine/navigation/NavMeshTiles.h"

namespace engine {

class NavMeshBuilder {
public:
    // Empty result (with the reason in error) when nothing walkable comes out.
    static std::optional<NavMeshTiles> Build(const NavMeshBuildInput& input, const NavMeshBakeSettings& settings,
                                             std::string& error);
};

} // namespace engine
