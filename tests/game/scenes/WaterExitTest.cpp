/*
 * Drives a real player deer through generated worlds with simulated stick input and checks that it
 * can get out of the water. One test puts it at swimming spots in the lake and streams and steers
 * it to the nearest bank; the other sends it straight across the streams, with and without sprint.
 * Both build the terrain from a seeded layout, then create one deer and reuse it, so position and
 * swim state are set anew before each run. The engine is stepped by hand at a fixed rate, and time
 * limits are counted in those steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "game/core/Animal.h"
#include "game/core/AnimalInput.h"
#include "game/core/Controls.h"
#include "game/core/Player.h"
#include "game/scenes/PlayerDeerBuilder.h"
#include "game/scenes/WorldBuilder.h"
#include "game/world/WorldLayout.h"

using namespace Fernwick::Game;
using engine::Vec3;
namespace math = engine::math;

namespace {
constexpr float kDt = 1.0f / 60.0f;

// The closest point of land standing clear of the water, searched in rings.
Vec3 NearestBank(const WorldLayout& w, const Vec3& p) {
    // Rings lie 1 m apart with 32 points each, about 2 m between neighbours at a radius of 10, so
    // the result is close to the nearest bank rather than exact. With no land within 199 m the
    // start point itself comes back.
    for (float r = 1; r < 200; r += 1)
        for (int i = 0; i < 32; ++i) {
            float a = float(i) / 32 * 2 * math::kPi;
            float x = p.x + std::cos(a) * r, z = p.z + std::sin(a) * r;
            if (w.HeightAt(x, z) > 0.3f) return {x, 0, z};
        }
    return p;
}

// Swimming spots: the lake's middle and a ring near its shore, and every stream's deep bed.
std::vector<Vec3> SwimmingSpots(const WorldLayout& w) {
    // Always yields seven lake spots, the centre and six around it; every further one comes from a
    // stream.
    std::vector<Vec3> spots{w.LakeCenter()};
    for (int i = 0; i < 6; ++i) {
        float a = float(i) / 6 * 2 * math::kPi;
        spots.push_back(w.LakeCenter() + Vec3(std::cos(a), 0, std::sin(a)) * (w.LakeRadius() * 0.6f));
    }
    for (const auto& stream : w.Streams())
        for (size_t i = 0; i < stream.size(); i += 3)
            if (w.WaterDepthAt(stream[i].x, stream[i].y) > 1.0f) spots.push_back({stream[i].x, 0, stream[i].y});
    return spots;
}

// The world's seed: the lake and streams lie elsewhere on each.
struct WaterExit : ::testing::TestWithParam<uint32_t> {};
} // namespace

// As a person would: W held, the stick turning the deer toward the shore it sees nearest.
TEST_P(WaterExit, SteeringTowardTheNearestBankLeavesTheLakeAndEveryStream) {
    engine::Engine eng;
    WorldLayout layout(GetParam());
    BuildWorldTerrain(eng, layout, false);
    std::vector<Vec3> spots = SwimmingSpots(layout);
    // More than the seven lake spots, so at least one lies in a stream.
    ASSERT_GT(spots.size(), 7u) << "the world has streams deep enough to swim in";
    PlayerDeerParts deer = BuildPlayerDeer(eng, spots[0], 0, /*withStats=*/false);
    deer.input->cameraBaseInput = false;
    eng.Step(kDt);
    for (const Vec3& spot : spots) {
        Vec3 bank = NearestBank(layout, spot);
        float distance = std::hypot(bank.x - spot.x, bank.z - spot.z);
        // The same deer serves all spots, so its place and its swim state are both overwritten
        // here.
        deer.root->transform().SetPosition({spot.x, -deer.animal->swimSink, spot.z});
        deer.animal->SetSwimKostil(true);
        // Never slower than 2 m/s on the way out, and a few seconds to climb the bank.
        float allowed = distance / 2.0f + 5.0f;
        float t = 0;
        bool out = false;
        for (; t < allowed && !out; t += kDt) {
            Vec3 p = deer.root->transform().position();
            Vec3 fwd = deer.root->transform().forward();
            // Headings are measured from the +z axis, hence x before z in atan2.
            float want = std::atan2(bank.x - p.x, bank.z - p.z) * math::kRad2Deg;
            float have = std::atan2(fwd.x, fwd.z) * math::kRad2Deg;
            // Steers in proportion to the error: 15 degrees off gives half stick, 30 or more gives
            // full. DeltaAngle takes the short way round, so from 350 to 10 is a turn of 20.
            engine::Input::SetVirtualAxis("Horizontal", math::Clamp(math::DeltaAngle(have, want) / 30.0f, -1, 1));
            engine::Input::SetVirtualAxis("Vertical", 1);
            eng.Step(kDt);
            p = deer.root->transform().position();
            // All three must hold, so a deer that has merely stopped swimming in the shallows is
            // not out yet.
            out = !deer.animal->Swim() && layout.WaterDepthAt(p.x, p.z) <= 0 && p.y > layout.kWaterLevel;
        }
        Vec3 p = deer.root->transform().position();
        EXPECT_TRUE(out) << "from (" << spot.x << ", " << spot.z << ") toward the bank at (" << bank.x << ", " << bank.z
                         << ") still in the water after " << t << " s at (" << p.x << ", " << p.y << ", " << p.z << ")";
    }
}

// Straight across every stream, stick forward, with and without sprint held: a few seconds
// in the water and out on the far bank, never held at either bank.
TEST_P(WaterExit, AStreamIsCrossedInAFewSecondsWithTheStickHeldAcross) {
    engine::Engine eng;
    WorldLayout layout(GetParam());
    BuildWorldTerrain(eng, layout, false);
    PlayerDeerParts deer = BuildPlayerDeer(eng, layout.PlayerStart(), 0, /*withStats=*/false);
    deer.input->cameraBaseInput = false;
    deer.player->SetMaxEnergy(1000);
    eng.Step(kDt);
    int crossings = 0;
    for (const auto& stream : layout.Streams())
        for (size_t i = 1; i < stream.size(); ++i) {
            const engine::Vec2 mid = (stream[i - 1] + stream[i]) * 0.5f;
            const engine::Vec2 along = glm::normalize(stream[i] - stream[i - 1]);
            // The direction along the stream turned by 90 degrees: (1, 0) becomes (0, 1).
            const engine::Vec2 across(-along.y, along.x);
            const engine::Vec2 from = mid - across * 12.0f, to = mid + across * 12.0f;
            // Near the lake the far side may be open water instead of a bank.
            if (layout.InLake(from.x, from.y, 10) || layout.InLake(to.x, to.y, 10)) continue;
            if (layout.WaterDepthAt(mid.x, mid.y) < 1.0f) continue;  // too shallow to swim here
            for (bool sprint : {false, true}) {
                SCOPED_TRACE(testing::Message() << "stream point " << mid.x << "," << mid.y << (sprint ? " sprinting" : ""));
                ++crossings;
                deer.root->transform().SetPosition(layout.OnGround(from.x, from.y));
                deer.root->transform().SetRotation(math::LookRotation(Vec3(across.x, 0, across.y)));
                deer.animal->SetSwimKostil(false);
                // Refilled for every crossing, so that one run's sprinting does not tire the next.
                deer.player->SetEnergy(1000);
                engine::Input::SetVirtualAxis("Vertical", 1);
                if (sprint) engine::Input::PressButton(Controls::SPRINT);
                float t = 0, swimming = 0;
                // Metres gained across the stream since the start. Drifting along it adds nothing.
                auto progress = [&] {
                    const Vec3 p = deer.root->transform().position();
                    return glm::dot(engine::Vec2(p.x, p.z) - from, across);
                };
                // The far point is 24 m away, so 12 s asks for 2 m/s on average, water and banks
                // included.
                for (; t < 12 && progress() < 24; t += kDt) {
                    eng.Step(kDt);
                    if (deer.animal->Swim()) swimming += kDt;
                }
                // Lets go of sprint as well, which would otherwise stay held into the next run
                // without it.
                engine::Input::ReleaseAll();
                EXPECT_GE(progress(), 24.0f) << "still short of the far bank after " << t << " s";
                EXPECT_LT(swimming, 7.0f) << "seconds in the water";
            }
        }
    // Each stream segment adds two runs, so this takes at least two segments.
    EXPECT_GT(crossings, 2) << "the world has streams to cross";
}

INSTANTIATE_TEST_SUITE_P(WorldSeeds, WaterExit, ::testing::Values(7u, 23u));
