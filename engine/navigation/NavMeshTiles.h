#pragma once
// A baked nav mesh as plain bytes: the tiled mesh's layout and each tile's Detour data.
// What the builder produces, the cache stores and NavMeshSystem loads.
#include <array>
#include <cstdint>
#include <vector>

namespace engine {

struct NavMeshTiles {
    std::array<float, 3> origin{};
    float tileWidth = 0;  // m
    float tileHeight = 0;  // m (along z)
    int maxTiles = 0;
    int maxPolys = 0;  // per tile
    std::vector<std::vector<unsigned char>> tiles;
    int polygons = 0;
};

// Triangles gathered from the sources, world space.
struct NavMeshBuildInput {
    std::vector<float> xyz;
    std::vector<int> tris;
    std::vector<unsigned char> areas;  // per triangle, nav area id 0..31
    struct Obstacle {
        std::vector<float> footprint;  // convex hull, xyz per corner (y unused)
        float ymin = 0, ymax = 0;
    };
    std::vector<Obstacle> obstacles;
};

} // namespace engine
