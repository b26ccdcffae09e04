#pragma once
// Where quest content may stand: the ground's height, where the water is, the world's
// extent and the quest givers' spots, plus the spot pickers the quest templates use. The
// game passes the world layout; tests pass a flat world.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace Fernwick::Game {
class WorldLayout;
}

namespace Fernwick::Data::Levels {

struct QuestPlacement {
    // Ground height at (x, z); null is flat ground at 0.
    std::function<float(float x, float z)> heightAt;
    // Water depth at (x, z), 0 on dry land; null is dry everywhere.
    std::function<float(float x, float z)> waterDepthAt;
    std::vector<engine::Vec3> giverSpots;
    // The world's paths as ground polylines (x, z); races run along them.
    std::vector<std::vector<engine::Vec2>> paths;
    float half = 320;    // the world spans [-half, half] on x and z
    float margin = 12;   // kept clear of the world's edge, metres
    bool visuals = false;

    float GroundAt(float x, float z) const;
    bool IsDry(float x, float z) const;
    bool Inside(float x, float z) const;
    engine::Vec3 OnGround(float x, float z) const { return {x, GroundAt(x, z), z}; }

    // Where the quest was taken: the giver spot nearest the deer when it stands near one,
    // else the deer, else the first giver spot, else the world's centre.
    engine::Vec3 Center() const;
    // A dry spot on the ground minDist … maxDist from `around` and at least `spacing` from
    // every spot in `taken` (which gets it); after many misses the best dry try, else `around`.
    engine::Vec3 PickSpot(const engine::Vec3& around, float minDist, float maxDist, std::vector<engine::Vec3>& taken,
                          float spacing = 4) const;
    // The end of a straight way minDist … maxDist from `from` that is dry all along.
    engine::Vec3 PickRoute(const engine::Vec3& from, float minDist, float maxDist) const;
    // The dry end of a straight way minDist … maxDist from `from` that swims across water for
    // as long as it can up to `maxWet` metres; a dry way (PickRoute) where no water is near.
    engine::Vec3 PickCrossing(const engine::Vec3& from, float minDist, float maxDist, float maxWet) const;

    // A race course near `from`: `start` is the start line, the result the gates in order,
    // `spacing` apart. Along the nearest path when one passes within reach, up to `gates`
    // gates and as far as the path stays dry; else a straight dry way.
    std::vector<engine::Vec3> PickCourse(const engine::Vec3& from, int gates, float spacing, engine::Vec3& start) const;

    static QuestPlacement Flat(float height = 0, bool visuals = false);
    static QuestPlacement ForWorld(std::shared_ptr<const Game::WorldLayout> layout, bool visuals);
};

} // namespace Fernwick::Data::Levels
