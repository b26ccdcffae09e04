// The family in the real world scene (trees, streams, the lake): four members follow the deer
// on the navigation mesh, join its fights, are brought back when left behind and swim back
// when they drift off in the water.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/core/Animal.h"
#include "game/core/AttackTrigger.h"
#include "game/core/GameState.h"
#include "game/core/Player.h"
#include "game/data/GameData.h"
#include "game/data/SaveData.h"
#include "game/family/ConsortFamily.h"
#include "game/world/AnimalBot.h"
#include "game/world/WorldLayout.h"
#include "tests/game/WorldSceneSupport.h"

using namespace Fernwick;
using engine::Vec3;
using Skills::SkillData;

namespace {
constexpr float kDt = 1.0f / 60.0f;

float Flat(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// The world without meshes on the seed of the parameter, with a saved mate and three babies
// (the player is a doe past its first launch, the mate a stag).
class FamilyInWorld : public ::testing::TestWithParam<uint32_t> {
protected:
    void SetUp() override {
        world = std::make_unique<test::FreshWorld>(eng, GetParam(), [] {
            engine::Engine writer;
            auto* root = writer.CreateGameObject("GameData")->AddComponent<Data::GameData>();
            auto add = [&](const char* name, SkillData::CharType type, SkillData::Gender g) {
                root->skillData->characters.Add(std::make_shared<SkillData::CharacterSkills>(name, type, g));
            };
            add("Mate", SkillData::CharType::Consort, SkillData::Gender::Male);
            for (const char* baby : {"Ash", "Birch", "Rowan"}) add(baby, SkillData::CharType::Baby, SkillData::Gender::Male);
            root->saveData->Save();
        });
        Seconds(1);
        deer = Game::GameState::instance->player;
        members = eng.FindObjectsOfType<Family::ConsortFamily>();
    }
    void TearDown() override {
        eng.Shutdown();
        world.reset();
    }

    void Seconds(float s) { eng.StepFrames(int(s / kDt + 0.5f), kDt); }
    // The farthest member from the deer, on the ground plane.
    float Straggler() const {
        float worst = 0;
        for (auto* m : members) worst = std::max(worst, Flat(m->transform().position(), deer->transform().position()));
        return worst;
    }
    // Walks the deer on the ground at `speed` toward `to`, stepping the world; the farthest
    // any member fell behind on the way.
    float Walk(const Game::WorldLayout& layout, const Vec3& to, float speed) {
        float worst = 0;
        while (Flat(deer->transform().position(), to) > 0.5f) {
            Vec3 p = deer->transform().position();
            Vec3 step = Vec3(to.x - p.x, 0, to.z - p.z);
            step *= std::min(1.0f, speed * kDt / glm::length(step));
            const Vec3 next = layout.OnGround(p.x + step.x, p.z + step.z);
            deer->transform().SetPosition(next);
            deer->transform().LookAt(next + step);
            eng.Step(kDt);
            worst = std::max(worst, Straggler());
        }
        return worst;
    }

    engine::Engine eng;
    std::unique_ptr<test::FreshWorld> world;
    Game::Player* deer = nullptr;
    std::vector<Family::ConsortFamily*> members;
};

} // namespace

TEST_P(FamilyInWorld, FourMembersKeepUpWithTheDeerOverALongWalkOnLand) {
    ASSERT_EQ(members.size(), 4u);
    Game::WorldLayout layout(GetParam());
    // Away from the lake, out and back: about 240 m at a brisk walk.
    const Vec3 start = deer->transform().position();
    const Vec3 lake = layout.LakeCenter();
    Vec3 away = Vec3(start.x - lake.x, 0, start.z - lake.z);
    away = glm::normalize(away) * 120.0f;
    const float behindOut = Walk(layout, layout.OnGround(start.x + away.x * 0.5f + away.z * 0.3f, start.z + away.z * 0.5f - away.x * 0.3f), 3);
    const float behindBack = Walk(layout, start, 3);
    Seconds(6);
    // Round a stream or a thicket the way is longer for them, but nobody is lost.
    EXPECT_LT(std::max(behindOut, behindBack), 80.0f) << "nobody lags far on the way";
    EXPECT_LT(Straggler(), 10.0f) << "the family stands round the deer again when it stops";
    for (auto* m : members) {
        // The world's animals roam on: one that came at the deer on the way may still be fought.
        const bool fighting = m->currentState == Family::ConsortFamily::State::Attack && m->enemy && !m->enemy->IsDead();
        EXPECT_TRUE(m->currentState == Family::ConsortFamily::State::Follow || fighting)
            << "state " << int(m->currentState) << (m->enemy ? ", enemy dead or gone" : ", no enemy");
        for (auto* other : members)
            if (other != m)
                EXPECT_GT(Flat(m->transform().position(), other->transform().position()), 0.3f)
                    << "members do not stand in one another";
    }
}

TEST_P(FamilyInWorld, AMemberTheDeerWalksIntoStepsOutOfItsBody) {
    Seconds(4);
    // The deer comes to stand right where one of them stands, as when it walks into them.
    for (auto* m : {members.front(), members.back()}) {
        const Vec3 at = m->transform().position();
        deer->transform().SetPosition(Game::WorldLayout(GetParam()).OnGround(at.x + 0.3f, at.z));
        Seconds(3);
        for (auto* member : members)
            EXPECT_GT(Flat(member->transform().position(), deer->transform().position()),
                      Family::ConsortFamily::CROWDING_DISTANCE)
                << "a member stands inside the deer";
        for (auto* member : members) EXPECT_EQ(member->currentState, Family::ConsortFamily::State::Follow);
    }
    // Out of its way, they follow again when it walks on.
    Game::WorldLayout layout(GetParam());
    const Vec3 p = deer->transform().position();
    Walk(layout, layout.OnGround(p.x + 12, p.z), 3);
    Seconds(4);
    EXPECT_LT(Straggler(), 10.0f);
}

TEST_P(FamilyInWorld, MembersLeftFarBehindAreBroughtBackBehindTheDeer) {
    Game::WorldLayout layout(GetParam());
    // On land 220 m away: even walking toward the deer they are past the catch-up distance.
    const Vec3 p = deer->transform().position();
    Vec3 far = p;
    for (float a = 0; a < 6.3f; a += 0.3f) {
        far = layout.OnGround(p.x + 220 * std::cos(a), p.z + 220 * std::sin(a));
        if (std::abs(far.x) < 300 && std::abs(far.z) < 300 && layout.WaterDepthAt(far.x, far.z) <= 0) break;
    }
    deer->transform().SetPosition(far);
    Seconds(Family::ConsortFamily::CATCH_UP_PERIOD + 3);
    EXPECT_LT(Straggler(), 12.0f);
}

TEST_P(FamilyInWorld, MembersAttackWhatTheDeerBitesAndWhatBitesIt) {
    // An animal of the world, brought next to the deer.
    Game::AnimalBot* prey = nullptr;
    ASSERT_TRUE(eng.StepUntil([&] {
        for (auto* bot : eng.FindObjectsOfType<Game::AnimalBot>())
            if (!bot->IsDead()) prey = bot;
        return prey != nullptr;
    }, 30 * 60, kDt));
    const Vec3 at = deer->transform().position() + Vec3(3, 0, 0);
    if (prey->agent) prey->agent->Warp(at);
    prey->transform().SetPosition(at);
    prey->SetMaxHealth(1e6f);
    prey->SetCurrHealth(1e6f);
    Game::GameState::instance->playerAttackTrigger1->EnemyAttacked.Raise(prey);
    for (auto* m : members) {
        EXPECT_EQ(m->currentState, Family::ConsortFamily::State::Attack) << "at once, in the same frame";
        EXPECT_EQ(m->enemy, prey);
    }
    Seconds(6);
    EXPECT_LT(prey->CurrHealth(), 1e6f) << "the family bites it";

    // Something else bites the deer: they turn on that one.
    Game::AnimalBot* biter = nullptr;
    for (auto* bot : eng.FindObjectsOfType<Game::AnimalBot>())
        if (bot != prey && !bot->IsDead()) biter = bot;
    ASSERT_NE(biter, nullptr);
    deer->GetHit(biter, 0);
    for (auto* m : members) EXPECT_EQ(m->enemy, biter);
    // A dead enemy sends them back to the deer. Every animal dies: animals walk up to the start
    // clearing, and one that came up to bite would rightly keep them fighting.
    for (auto* bot : eng.FindObjectsOfType<Game::AnimalBot>()) bot->SetCurrHealth(0);
    Seconds(2);
    for (auto* m : members) EXPECT_EQ(m->currentState, Family::ConsortFamily::State::Follow);
}

TEST_P(FamilyInWorld, AMemberAdriftInTheLakeSwimsBackInsteadOfStalling) {
    Game::WorldLayout layout(GetParam());
    // Out on the lake, 20 m from a deer standing at the water's edge.
    const Vec3 lake = layout.LakeCenter();
    Vec3 shore;
    for (float r = layout.LakeRadius(); r < layout.LakeRadius() + 60; r += 2) {
        shore = layout.OnGround(lake.x - r, lake.z);
        if (layout.WaterDepthAt(shore.x, shore.z) <= 0) break;
    }
    deer->transform().SetPosition(shore);
    Family::ConsortFamily* swimmer = members.front();
    Vec3 out = shore;
    for (float d = 15; d < 60 && layout.WaterDepthAt(out.x, out.z) < 1.5f; d += 2)
        out = Vec3(shore.x + d, Game::WorldLayout::kWaterLevel, shore.z);
    ASSERT_GT(layout.WaterDepthAt(out.x, out.z), 1.5f) << "deep water there";
    if (swimmer->agent) swimmer->agent->Warp(out);
    swimmer->transform().SetPosition(out);
    Seconds(1);
    const float before = Flat(swimmer->transform().position(), shore);
    Seconds(12);
    EXPECT_LT(Flat(swimmer->transform().position(), shore), before - 4) << "it made for the deer";
}

INSTANTIATE_TEST_SUITE_P(Seeds, FamilyInWorld, ::testing::Values(7u, 3u));
