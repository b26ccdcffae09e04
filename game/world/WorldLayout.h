#pragma once
// The forest world's layout as plain functions of position: the land's height, the lake and
// streams, the paths, the village and the deep forest, and where things stand. Everything
// is derived from one seed, so a world is the same on every run and machine.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Fernwick::Game {

struct WorldPlacement {
    std::string kind;  // "pine", "broadleaf", "birch", "rock", "bush", "house", …
    engine::Vec3 position{0};
    float yaw = 0;     // degrees
    float scale = 1;
    uint32_t variant = 0;
};

class WorldLayout {
public:
    explicit WorldLayout(uint32_t seed = 7);

    static constexpr float kSize = 640;        // metres per side
    static constexpr float kHalf = kSize / 2;  // the world spans [-kHalf, kHalf] on x and z
    static constexpr float kWaterLevel = 0.0f; // lake and stream surface
    static constexpr int kSamples = 161;       // height samples per side (4 m apart)
    // Deepest water in a hollow away from the lake and the streams: shallower than the deer
    // swims from (Animal::swimDepth), so it wades.
    static constexpr float kMarshDepth = 0.55f;

    float HeightAt(float x, float z) const;
    // Surface-to-bed depth of water at a point (0 on dry land).
    float WaterDepthAt(float x, float z) const;
    bool InLake(float x, float z, float margin = 0) const;
    // Distance to the nearest stream's centre line.
    float StreamDistance(float x, float z) const;
    float PathDistance(float x, float z) const;

    engine::Vec3 PlayerStart() const;
    engine::Vec3 VillageCenter() const { return {-170, 0, -150}; }
    engine::Vec3 ForestCenter() const { return {160, 0, -140}; }
    engine::Vec3 LakeCenter() const { return {120, 0, 140}; }
    float LakeRadius() const { return 70; }
    // The house and the givers stand on dry, gently sloping land: each is the nearest such
    // place to where the world's plan wants it, so a seed whose hollow floods a planned spot
    // moves it up the bank rather than into the water.
    engine::Vec3 HomeEntrance() const { return home_; }
    // On the ground, spread over the world, in a fixed order.
    const std::vector<engine::Vec3>& QuestGiverSpots() const { return givers_; }
    const std::vector<std::vector<engine::Vec2>>& Streams() const { return streams_; }
    const std::vector<std::vector<engine::Vec2>>& Paths() const { return paths_; }

    // Trees, rocks, bushes and the village's houses: away from water, paths and each other.
    std::vector<WorldPlacement> Scatter(int treeCount) const;

    engine::Vec3 OnGround(float x, float z) const { return {x, HeightAt(x, z), z}; }

private:
    float Noise(float x, float z) const;
    float RawHeight(float x, float z) const;
    bool StandsWell(float x, float z, float radius) const;
    // keepClear: (x, z) of a spot placed before, and how far to keep from it.
    engine::Vec3 DryLandNear(engine::Vec2 wish, float radius, const std::vector<engine::Vec3>& keepClear) const;
    uint32_t seed_;
    engine::Vec3 home_{0};
    std::vector<engine::Vec3> givers_;
    std::vector<std::vector<engine::Vec2>> streams_;
    std::vector<std::vector<engine::Vec2>> paths_;
};

} // namespace Fernwick::Game
