#pragma once
// The dirt paths as ribbons laid on the drawn ground: every few decimetres a row of vertices
// across the path, each a little above the land under it, so the strip bends with hills and
// banks instead of cutting into them. A path ends at the water's edge and starts again on
// the far shore.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace Fernwick::Game {

class GroundSurface;

struct PathRibbonSettings {
    float halfWidth = 1.3f;
    float step = 0.4f;          // metres between rows along the path
    int columns = 7;            // vertices across
    float lift = 0.04f;         // above the ground
    float liftPerPath = 0.008f; // where paths meet, each lies at its own height (no z-fighting)
    float shoreMargin = 0.05f;  // ground this close above the water counts as wet
};

// One mesh per dry stretch of each path, in world coordinates.
std::vector<engine::MeshPtr> PathRibbons(const std::vector<std::vector<engine::Vec2>>& paths,
                                         const GroundSurface& ground, float waterLevel,
                                         const PathRibbonSettings& settings = {});

} // namespace Fernwick::Game
