/*
 * Produces seeded random numbers and shapes them into floats, ints and points. Seed spreads 64
 * bits over four state words, NextU32 advances them, and every distribution draws from it, so
 * changing how many draws one makes shifts all later results for a seed. The static Random
 * functions forward to the current engine's source.
 */
#include "engine/core/Random.h"

#include <cmath>

#include "engine/core/Engine.h"

namespace engine {

static uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

void RandomSource::Seed(uint64_t seed) {
    uint64_t x = seed;
    uint64_t a = SplitMix(x), b = SplitMix(x);
    s_ = {uint32_t(a), uint32_t(a >> 32), uint32_t(b), uint32_t(b >> 32)};
    // An all-zero state would produce zeros forever, since shifts and xors cannot leave it.
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

static inline uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

uint32_t RandomSource::NextU32() {
    uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    // Saved before s_[1] is overwritten below.
    uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

float RandomSource::Value() {
    // 24 bits over [0, 2^24] so both ends can come up.
    uint32_t v = NextU32() >> 7;  // 0 .. 2^25-1
    // k runs from 0 to 2^24 inclusive, so the top value divides to exactly 1.
    uint32_t k = v % ((1u << 24) + 1);
    return float(double(k) / double(1u << 24));
}

float RandomSource::Range(float min, float max) { return min + (max - min) * Value(); }

int RandomSource::Range(int min, int max) {
    if (max <= min) return min;
    // Widened before subtracting, so the full int range does not overflow. For Range(0, 10), a
    // draw of 2^31 scales to 5.
    uint64_t span = uint64_t(int64_t(max) - int64_t(min));
    // Multiply-shift keeps it unbiased enough for game use and library-independent.
    uint64_t r = (uint64_t(NextU32()) * span) >> 32;
    return int(int64_t(min) + int64_t(r));
}

Vec3 RandomSource::InsideUnitSphere() {
    // Points in the cube are redrawn until one falls in the ball, about 52% per try; the cap only
    // bounds the loop.
    for (int i = 0; i < 64; ++i) {
        Vec3 p(Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
    return Vec3(0);
}

Vec3 RandomSource::OnUnitSphere() {
    for (int i = 0; i < 64; ++i) {
        Vec3 p = InsideUnitSphere();
        float l = glm::length(p);
        // Points too near the centre are redrawn, as dividing by a length of zero would give NaN.
        if (l > 1e-3f) return p / l;
    }
    return Vec3(0, 1, 0);
}

Vec2 RandomSource::InsideUnitCircle() {
    for (int i = 0; i < 64; ++i) {
        Vec2 p(Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
    return Vec2(0);
}

RandomSource& Random::Source() { return Engine::Current().Rng(); }
void Random::InitState(uint64_t seed) { Source().Seed(seed); }
float Random::value() { return Source().Value(); }
float Random::Range(float min, float max) { return Source().Range(min, max); }
int Random::Range(int min, int max) { return Source().Range(min, max); }
Vec3 Random::insideUnitSphere() { return Source().InsideUnitSphere(); }
Vec3 Random::onUnitSphere() { return Source().OnUnitSphere(); }
Vec2 Random::insideUnitCircle() { return Source().InsideUnitCircle(); }

} // namespace engine
