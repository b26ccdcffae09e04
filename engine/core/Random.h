#pragma once
// The one seedable random source. The generator (xoshiro128**) and its distributions are the
// engine's own, so a seed gives the same sequence on every standard library.
#include <array>
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class RandomSource {
public:
    explicit RandomSource(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    uint32_t NextU32();
    // [0, 1] inclusive.
    float Value();
    // [min, max] inclusive for floats.
    float Range(float min, float max);
    // [min, max) for ints; max <= min gives min.
    int Range(int min, int max);
    Vec3 InsideUnitSphere();
    Vec3 OnUnitSphere();
    Vec2 InsideUnitCircle();

    std::array<uint32_t, 4> GetState() const { return s_; }
    void SetState(const std::array<uint32_t, 4>& s) { s_ = s; }

private:
    std::array<uint32_t, 4> s_{};
};

// Facade over the running engine's source.
class Random {
public:
    static void InitState(uint64_t seed);
    static float value();
    static float Range(float min, float max);
    static int Range(int min, int max);
    static Vec3 insideUnitSphere();
    static Vec3 onUnitSphere();
    static Vec2 insideUnitCircle();
    static RandomSource& Source();
};

} // namespace engine
