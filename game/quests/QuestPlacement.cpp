/*
 * Finds places for quest content by random tries and geometric checks against two functions,
 * ground height and water depth. Flat and ForWorld build a placement with those functions; Center
 * then gives the point to build around, and the Pick methods look for spots, routes, crossings and
 * race courses near a given point. Each search has a fixed number of tries and falls back to a
 * weaker result, so callers get an answer even where the terrain is poor.
 */
#include "game/quests/QuestPlacement.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/core/Random.h"
#include "game/core/GameState.h"
#include "game/core/Layers.h"
#include "game/core/Player.h"
#include "game/world/WorldLayout.h"

namespace Fernwick::Data::Levels {

namespace {
constexpr int kTries = 48;
constexpr float kNearGiver = 40;  // the deer this close to a giver spot took the quest there
constexpr float kPi = 3.14159265f;

// A random ground point (x, z) at a random distance in [minDist, maxDist] from `c`.
std::pair<float, float> RandomAround(const engine::Vec3& c, float minDist, float maxDist) {
    const float angle = engine::Random::Range(0.0f, 2 * kPi);
    // The distance is uniform, not the area, so points lie denser toward minDist than toward
    // maxDist.
    const float dist = engine::Random::Range(minDist, maxDist);
    return {c.x + std::cos(angle) * dist, c.z + std::sin(angle) * dist};
}
} // namespace

float QuestPlacement::GroundAt(float x, float z) const {
    if (!heightAt) return 0;
    const float h = heightAt(x, z);
    // A NaN or infinite height would spread into every position built from it, so it becomes 0.
    return std::isfinite(h) ? h : 0;
}

bool QuestPlacement::IsDry(float x, float z) const { return !waterDepthAt || waterDepthAt(x, z) <= 0; }

bool QuestPlacement::Inside(float x, float z) const {
    // The world is a square centred on the origin: with half 500 and margin 20, x and z may run
    // from -480 to 480.
    const float limit = half - margin;
    return std::fabs(x) <= limit && std::fabs(z) <= limit;
}

engine::Vec3 QuestPlacement::Center() const {
    const Game::GameState* hub = Game::GameState::instance;
    if (hub && hub->player && !hub->player->IsDestroyed()) {
        const engine::Vec3 deer = hub->player->transform().position();
        const engine::Vec3* nearest = nullptr;
        float best = kNearGiver;
        for (const engine::Vec3& s : giverSpots) {
            // The spot takes the deer's height, so only horizontal distance counts. Starting best
            // at kNearGiver means a spot 40 or more away is ignored and the deer's own position is
            // used.
            const float d = engine::math::Distance(engine::Vec3(s.x, deer.y, s.z), deer);
            if (d < best) best = d, nearest = &s;
        }
        return nearest ? OnGround(nearest->x, nearest->z) : OnGround(deer.x, deer.z);
    }
    if (!giverSpots.empty()) return OnGround(giverSpots[0].x, giverSpots[0].z);
    return OnGround(0, 0);
}

// Returns the first dry point inside the world that is at least spacing from everything in taken.
// Failing that, the candidate with the widest gap wins: with spacing 10 and gaps of 4 and 7, the
// one with 7. The result is added to taken in every case, so successive calls sharing the list
// keep apart.
engine::Vec3 QuestPlacement::PickSpot(const engine::Vec3& around, float minDist, float maxDist,
                                      std::vector<engine::Vec3>& taken, float spacing) const {
    engine::Vec3 fallback = OnGround(around.x, around.z);
    bool haveFallback = false;
    float fallbackGap = -1;
    for (int i = 0; i < kTries; ++i) {
        const auto [x, z] = RandomAround(around, minDist, maxDist);
        if (!Inside(x, z) || !IsDry(x, z)) continue;
        // With nothing taken yet the gap stays at the maximum, so the first dry point is accepted.
        float gap = std::numeric_limits<float>::max();
        for (const engine::Vec3& t : taken) gap = std::fmin(gap, std::hypot(t.x - x, t.z - z));
        if (gap >= spacing) {
            taken.push_back(OnGround(x, z));
            return taken.back();
        }
        if (gap > fallbackGap) fallbackGap = gap, fallback = OnGround(x, z), haveFallback = true;
    }
    if (!haveFallback)
        engine::Log::Warning("Quest content: no dry ground found around (" + std::to_string(around.x) + ", " +
                             std::to_string(around.z) + "); placed at the quest's centre");
    taken.push_back(fallback);
    return fallback;
}

// Looks for an end point with a straight dry way to it. Each way is sampled at 12 even steps, the
// last being the end itself, so a 240 m way is checked every 20 m. The first fully dry one is
// returned; otherwise the one with most dry samples whose end is dry.
engine::Vec3 QuestPlacement::PickRoute(const engine::Vec3& from, float minDist, float maxDist) const {
    constexpr int kSamples = 12;
    engine::Vec3 best = OnGround(from.x, from.z);
    int bestDry = -1;
    for (int i = 0; i < kTries; ++i) {
        const auto [x, z] = RandomAround(from, minDist, maxDist);
        if (!Inside(x, z)) continue;
        int dry = 0;
        for (int s = 1; s <= kSamples; ++s) {
            const float t = float(s) / kSamples;
            if (IsDry(from.x + (x - from.x) * t, from.z + (z - from.z) * t)) ++dry;
        }
        if (dry == kSamples) return OnGround(x, z);
        if (IsDry(x, z) && dry > bestDry) bestDry = dry, best = OnGround(x, z);
    }
    if (bestDry < 0) engine::Log::Warning("Quest content: no dry way found; the way ends at the quest's centre");
    return best;
}

// Looks for a dry end point whose straight way crosses water, maxWet metres at most in total. All
// tries are used and the wettest allowed way wins; if none crosses water, PickRoute decides.
engine::Vec3 QuestPlacement::PickCrossing(const engine::Vec3& from, float minDist, float maxDist, float maxWet) const {
    constexpr float kCheckStep = 2;  // metres between dryness checks along the way
    engine::Vec3 best;
    float bestWet = 0;
    for (int i = 0; i < kTries * 2; ++i) {
        const auto [x, z] = RandomAround(from, minDist, maxDist);
        if (!Inside(x, z) || !IsDry(x, z)) continue;
        const float length = std::hypot(x - from.x, z - from.z);
        const int checks = std::max(1, int(length / kCheckStep));
        float wet = 0;
        for (int s = 1; s < checks; ++s) {
            const float t = float(s) / float(checks);
            // Each wet check stands for one step of the way: 50 m gives 25 checks of 2 m, so 6 wet
            // ones count as 12 m.
            if (!IsDry(from.x + (x - from.x) * t, from.z + (z - from.z) * t)) wet += length / float(checks);
        }
        if (wet <= maxWet && wet > bestWet) bestWet = wet, best = OnGround(x, z);
    }
    return bestWet > 0 ? best : PickRoute(from, minDist, maxDist);
}

// Builds a race course in order of preference: along a nearby path, on a straight dry way, on laps
// of a dry ring, and last on a straight way that may be wet. Start receives the point the gates
// are measured from, which is not itself a gate.
std::vector<engine::Vec3> QuestPlacement::PickCourse(const engine::Vec3& from, int gates, float spacing,
                                                    engine::Vec3& start) const {
    constexpr float kPathReach = 60;  // a path farther than this from the giver is not used
    constexpr float kCheckStep = 2;   // metres between dryness checks along the way
    constexpr int kMinGates = 3;
    constexpr float kShore = 3;  // racers keep this far from the water's edge, metres
    auto clear = [&](float x, float z) {
        return Inside(x, z) && IsDry(x, z) && IsDry(x + kShore, z) && IsDry(x - kShore, z) && IsDry(x, z + kShore) &&
               IsDry(x, z - kShore);
    };
    // Gates along `line` from its first point, `spacing` apart, while the way stays dry.
    auto walk = [&](const std::vector<engine::Vec2>& line) {
        std::vector<engine::Vec3> out;
        float walked = 0, nextGate = spacing;
        for (size_t i = 1; i < line.size() && int(out.size()) < gates; ++i) {
            const float seg = glm::length(line[i] - line[i - 1]);
            for (float s = kCheckStep; s <= seg + 1e-3f && int(out.size()) < gates; s += kCheckStep) {
                const engine::Vec2 p = line[i - 1] + (line[i] - line[i - 1]) * (std::min(s, seg) / seg);
                if (!clear(p.x, p.y)) return out;
                // A gate goes to the first check at or past its mark: with spacing 25 on a long
                // segment, at 26 m. The next mark is 50, not 51, so the overshoot does not add up.
                if (walked + s >= nextGate) {
                    out.push_back(OnGround(p.x, p.y));
                    nextGate += spacing;
                }
            }
            walked += seg;
        }
        return out;
    };
    // A giver standing in the water races from the nearest clear land.
    engine::Vec3 origin = from;
    // Tries rings of 16 directions, 5 m wider each time. The loop ends once origin is clear, and
    // does not run at all if the giver already stands on clear land.
    for (float r = 5; r <= kPathReach && !clear(origin.x, origin.z); r += 5)
        for (int i = 0; i < 16; ++i) {
            const float a = 2 * kPi * float(i) / 16;
            if (clear(from.x + std::cos(a) * r, from.z + std::sin(a) * r)) {
                origin = OnGround(from.x + std::cos(a) * r, from.z + std::sin(a) * r);
                break;
            }
        }
    // From the nearest point of each path within reach, both ways; the longest dry run wins,
    // the nearer start among equals.
    std::vector<engine::Vec3> course;
    float courseStartDist = 0;
    const engine::Vec2 here(origin.x, origin.z);
    for (const auto& path : paths) {
        size_t seg = 0;
        float segT = 0, dist = kPathReach;
        for (size_t i = 0; i + 1 < path.size(); ++i) {
            const engine::Vec2 ab = path[i + 1] - path[i];
            const float len2 = glm::dot(ab, ab);
            // Projects the giver onto the segment and clamps to its ends; a zero-length segment
            // uses its first point instead of dividing by zero.
            const float t = len2 > 0 ? std::clamp(glm::dot(here - path[i], ab) / len2, 0.0f, 1.0f) : 0;
            const float d = glm::length(path[i] + ab * t - here);
            if (d < dist) seg = i, segT = t, dist = d;
        }
        if (dist >= kPathReach) continue;
        const engine::Vec2 at = path[seg] + (path[seg + 1] - path[seg]) * segT;
        if (!IsDry(at.x, at.y)) continue;
        std::vector<engine::Vec2> ahead{at}, behind{at};
        for (size_t i = seg + 1; i < path.size(); ++i) ahead.push_back(path[i]);
        // Counts down from seg to 0: for seg 2 of a five-point path, ahead visits points 3 and 4,
        // and behind visits 2, 1 and 0.
        for (size_t i = seg + 1; i-- > 0;) behind.push_back(path[i]);
        for (const auto* line : {&ahead, &behind}) {
            std::vector<engine::Vec3> run = walk(*line);
            if (run.size() > course.size() || (run.size() == course.size() && !run.empty() && dist < courseStartDist)) {
                course = std::move(run);
                courseStartDist = dist;
                start = OnGround(at.x, at.y);
            }
        }
    }
    // A path may yield fewer gates than asked, but at least three, or all of them when fewer than
    // three are wanted.
    if (int(course.size()) >= std::min(kMinGates, gates)) return course;
    course.clear();
    start = OnGround(origin.x, origin.z);
    const float total = spacing * float(std::max(gates, 1));
    auto dryWay = [&](const engine::Vec3& a, const engine::Vec3& b) {
        const int n = std::max(1, int(glm::length(engine::Vec2(b.x - a.x, b.z - a.z)) / kCheckStep));
        for (int i = 0; i <= n; ++i) {
            const float t = float(i) / float(n);
            const float x = a.x + (b.x - a.x) * t, z = a.z + (b.z - a.z) * t;
            if (!clear(x, z)) return false;
        }
        return true;
    };
    // No usable path: a straight way that is dry all along, shorter ones (gates closer) when
    // the long one is not.
    engine::Vec3 end = start;
    auto straight = [&] {
        std::vector<engine::Vec3> out;
        for (int g = 1; g <= gates; ++g) {
            const float t = float(g) / float(gates);
            out.push_back(OnGround(start.x + (end.x - start.x) * t, start.z + (end.z - start.z) * t));
        }
        return out;
    };
    // Four attempts per length. For 10 gates 25 m apart, the way is 200 to 250 m, then 120 to 150
    // m, then 70 to 87.5 m.
    for (float scale : {1.0f, 0.6f, 0.35f})
        for (int attempt = 0; attempt < 4; ++attempt) {
            end = PickRoute(start, total * scale * 0.8f, total * scale);
            if (dryWay(start, end)) return straight();
        }
    // Water all around: laps of the widest dry ring near the giver, as many as the gates need.
    constexpr int kRingChecks = 32;
    auto dryRing = [&](const engine::Vec2& c, float radius) {
        for (int i = 0; i < kRingChecks; ++i) {
            const float a = 2 * kPi * float(i) / kRingChecks, a2 = 2 * kPi * float(i + 1) / kRingChecks;
            if (!dryWay({c.x + std::cos(a) * radius, 0, c.y + std::sin(a) * radius},
                        {c.x + std::cos(a2) * radius, 0, c.y + std::sin(a2) * radius}))
                return false;
        }
        return true;
    };
    // Radius is the outermost loop, so a wide ring up to 30 m away is preferred to a narrow one
    // around the giver. At offset 0 all directions give the same centre, so one is enough.
    for (float radius = 30; radius >= 6; radius -= 3)
        for (float off = 0; off <= 30; off += 5)
            for (int dir = 0; dir < (off > 0 ? 8 : 1); ++dir) {
                const float a = 2 * kPi * float(dir) / 8;
                const engine::Vec2 c(origin.x + std::cos(a) * off, origin.z + std::sin(a) * off);
                if (!dryRing(c, radius)) continue;
                start = OnGround(c.x + radius, c.y);
                // Spacing is turned into an angle along the arc: 25 m on radius 30 is about 0.83
                // radians. The cap of a third of a turn matters on small rings, where 25 m on
                // radius 6 would be over 4 radians; it keeps at least three gates to a lap.
                const float step = std::min(spacing / radius, 2 * kPi / 3);
                for (int g = 1; g <= gates; ++g)
                    course.push_back(OnGround(c.x + std::cos(step * g) * radius, c.y + std::sin(step * g) * radius));
                return course;
            }
    engine::Log::Warning("Quest content: no dry race course found; the gates follow the driest way");
    return straight();
}

// Gives every point the same height and sets no water function, giver spots or paths.
QuestPlacement QuestPlacement::Flat(float height, bool visuals) {
    QuestPlacement p;
    p.heightAt = [height](float, float) { return height; };
    p.visuals = visuals;
    return p;
}

QuestPlacement QuestPlacement::ForWorld(std::shared_ptr<const Game::WorldLayout> layout, bool visuals) {
    QuestPlacement p;
    p.visuals = visuals;
    if (!layout) {
        engine::Log::Error("Quest content: no world layout given; quests are placed on flat ground");
        return p;
    }
    p.heightAt = [layout](float x, float z) {
        // The ground as built (its triangles lie a little under the smooth height on
        // rises), so quest things stand on it instead of floating; the smooth height when
        // the ground is not in the physics world yet.
        engine::RaycastHit hit;
        // The ray runs from height 200 down to -200 and ignores trigger zones, so a quest's own
        // zones are not taken for ground.
        if (engine::Engine::HasCurrent() &&
            engine::Physics::Raycast({x, 200, z}, {0, -1, 0}, hit, 400, Game::Layers::GroundMask,
                                     engine::QueryTriggerInteraction::Ignore))
            return hit.point.y;
        return layout->HeightAt(x, z);
    };
    // Both functions hold the layout through the shared pointer, so it lives as long as a
    // placement using them.
    p.waterDepthAt = [layout](float x, float z) { return layout->WaterDepthAt(x, z); };
    p.giverSpots = layout->QuestGiverSpots();
    p.paths = layout->Paths();
    p.half = Game::WorldLayout::kHalf;
    return p;
}

} // namespace Fernwick::Data::Levels
