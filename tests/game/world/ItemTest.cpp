/*
 * Checks pickups, breakable props and the item spawner against a real engine, pool and data root.
 * A pickup is collected when a deer collider touches it; it then reports through the hub, opens a
 * popup and returns to the pool or to its spawner. Props gain a rigid body when hit and lose it
 * some seconds later. The fixture records scores and coins from hub events, and the tests move the
 * deer or a ram by setting positions and stepping frames, so waiting times are written as frame
 * counts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/TextMesh.h"
#include "game/core/GameState.h"
#include "game/data/GameData.h"
#include "game/data/MoneyData.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupController.h"
#include "game/world/CoinItem.h"
#include "game/world/ItemController.h"
#include "game/world/Destructible.h"
#include "game/world/Destroyer.h"
#include "game/world/HealthPackItem.h"
#include "game/world/ItemTemplates.h"
#include "game/world/ObjectPoolManager.h"
#include "tests/game/data/SaveTestSupport.h"

using namespace Fernwick;
using namespace Fernwick::Game;
using engine::Vec3;

namespace {

// Sixty frames make one second, so 5 * 60 + 5 is five seconds and a small margin.
constexpr float kFrame = 1 / 60.f;

// A world with the hub, a data root, the pool with the item entries and popups, and a deer
// (kinematic body, two colliders) standing far from where pickups appear.
class Items : public ::testing::Test {
protected:
    void SetUp() override {
        root = Data::test::CreateDataRoot(eng);
        hub = eng.CreateGameObject("GameState")->AddComponent<GameState>();
        hub->ScoresChanged.AddCallback([this](int s) { scores.push_back(s); });
        hub->CoinPicked.AddCallback([this] { ++coins; });

        RegisterItemTemplates(eng, false);
        // The text sits on a child object, which is where LastPopupText looks for it.
        eng.RegisterTemplate("Popup", [](engine::GameObject& r) {
            r.AddComponent<Popup>();
            r.engine().CreateGameObject("Text", &r.transform())->AddComponent<engine::TextMesh>();
        });
        auto* pool = eng.CreateGameObject(ObjectPoolManager::kPoolObjectName)->AddComponent<ObjectPoolManager>();
        // The last argument is the number of copies made ready: with 2 coins, placing one leaves
        // FreeCopies at 1.
        pool->PoolLibrary()->entries.emplace_back(ItemNames::COIN, ItemNames::COIN, 2);
        pool->PoolLibrary()->entries.emplace_back(ItemNames::HEALTH_PACK, ItemNames::HEALTH_PACK, 1);
        pool->PoolLibrary()->entries.emplace_back(ItemNames::HIT_FX, ItemNames::HIT_FX, 1);
        pool->PoolLibrary()->entries.emplace_back("Popup", "Popup", 4);
        popups = eng.CreateGameObject("Popups")->AddComponent<PopupController>();

        deer = eng.CreateGameObject("Deer");
        deer->SetTag("Player");
        deer->transform().SetPosition({50, 0, 50});
        auto* body = deer->AddComponent<engine::Rigidbody>();
        // A kinematic body without gravity stays where the tests put it, since there is no ground
        // under it in this fixture.
        body->isKinematic = true;
        body->useGravity = false;
        auto* capsule = deer->AddComponent<engine::CapsuleCollider>();
        capsule->SetRadius(0.45f);
        capsule->SetHeight(1.8f);
        capsule->SetCenter({0, 0.9f, 0});
        // A second collider with a tag of its own, so one pickup can be touched twice in the same
        // approach.
        engine::GameObject* head = eng.CreateGameObject("Head", &deer->transform());
        head->SetTag("PlayerPart");
        head->transform().SetLocalPosition({0, 1.2f, 0.6f});
        head->AddComponent<engine::SphereCollider>()->SetRadius(0.4f);
        eng.Step(kFrame);
    }
    int FreeCopies(const char* entry) { return ObjectPoolManager::Instance().PoolLibrary()->Find(entry)->FreeCount(); }
    engine::GameObject* Place(const char* entry, const Vec3& at) {
        return ObjectPoolManager::Instance().Acquire(entry, at, engine::math::Identity());
    }
    // Jumps to the spot instead of walking there, so nothing on the way is touched. The frames
    // afterwards give the physics time to report contacts and the pickup time to leave.
    void WalkDeerTo(const Vec3& at) {
        deer->transform().SetPosition(at);
        eng.StepFrames(6, kFrame);
    }
    // Gives an empty string when no popup is open, so a comparison fails cleanly instead of
    // reading from an empty list.
    std::string LastPopupText() {
        if (popups->popups.empty()) return "";
        return popups->popups.back()->GetComponentInChildren<engine::TextMesh>()->text;
    }

    // Declared before the engine and therefore destroyed after it, so the directory outlives
    // whatever the engine still does while shutting down.
    Data::test::TempDataDir dir;
    engine::Engine eng;
    Data::GameData* root = nullptr;
    GameState* hub = nullptr;
    PopupController* popups = nullptr;
    engine::GameObject* deer = nullptr;
    std::vector<int> scores;
    int coins = 0;
};

// One coin, one score and one unit of money must come out of two touching colliders. The free
// count goes from 2 to 1 when the coin is placed and back to 2 once it is collected.
TEST_F(Items, CoinTouchedByTwoDeerCollidersIsCollectedOnceAndGoesBackToThePool) {
    engine::GameObject* coin = Place(ItemNames::COIN, {0, 0, 0});
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(FreeCopies(ItemNames::COIN), 1);
    WalkDeerTo({0, 0, 0});
    EXPECT_EQ(coins, 1);
    EXPECT_EQ(root->moneyData->Money(), CoinItem::MONEY);
    EXPECT_EQ(scores, std::vector<int>{5});
    EXPECT_EQ(LastPopupText(), "+1");
    EXPECT_FALSE(coin->activeSelf());
    EXPECT_EQ(FreeCopies(ItemNames::COIN), 2);
}

TEST_F(Items, CoinPlacedByASpawnerGoesBackThroughIt) {
    auto* spawner = eng.CreateGameObject("Items")->AddComponent<ItemController>();
    spawner->bots = {ItemNames::COIN};
    engine::GameObject* coin = Place(ItemNames::COIN, {0, 0, 0});
    // Stands in for the spawner's own placing by making both links: the coin knows its spawner,
    // and the spawner lists the coin. Both are needed for the count to drop when the coin is
    // collected.
    coin->GetComponent<CoinItem>()->itemController = spawner;
    spawner->spawnedObjects.emplace_back(coin);
    WalkDeerTo({0, 0, 0});
    EXPECT_EQ(spawner->SpawnedCount(), 0) << "a collected coin no longer counts against the quota";
    EXPECT_FALSE(coin->activeSelf());
    EXPECT_EQ(coins, 1);
}

TEST_F(Items, ReusedCoinCanBeCollectedAgain) {
    Place(ItemNames::COIN, {0, 0, 0});
    WalkDeerTo({0, 0, 0});
    // The deer leaves before the next coin appears, so the second pickup is a new contact.
    WalkDeerTo({50, 0, 50});
    engine::GameObject* again = Place(ItemNames::COIN, {10, 0, 0});
    EXPECT_FALSE(again->GetComponent<CoinItem>()->Used());
    WalkDeerTo({10, 0, 0});
    EXPECT_EQ(coins, 2);
    EXPECT_EQ(root->moneyData->Money(), 2);
}

TEST_F(Items, OnlyCollidersTaggedWithPlayerCollect) {
    // Both colliders need another tag. If the head kept PlayerPart, it could still collect the
    // coin and the test would say nothing about the body.
    deer->SetTag("Untagged");
    deer->transform().Find("Head")->gameObject().SetTag("Animal");
    engine::GameObject* coin = Place(ItemNames::COIN, {0, 0, 0});
    WalkDeerTo({0, 0, 0});
    EXPECT_EQ(coins, 0);
    EXPECT_TRUE(coin->activeSelf());
}

TEST_F(Items, HealthPackShowsPlusTenAndGoesBackWithoutCoinsOrScore) {
    engine::GameObject* pack = Place(ItemNames::HEALTH_PACK, {0, 0, 0});
    WalkDeerTo({0, 0, 0});
    EXPECT_EQ(LastPopupText(), HealthPackItem::HEALTH_STR);
    EXPECT_FALSE(pack->activeSelf());
    EXPECT_EQ(FreeCopies(ItemNames::HEALTH_PACK), 1);
    EXPECT_EQ(coins, 0);
    EXPECT_TRUE(scores.empty());
    EXPECT_EQ(root->moneyData->Money(), 0);
}

TEST_F(Items, PropHitTwiceScoresOnceIsPushedEachTimeAndSettlesFiveSecondsAfterTheLastHit) {
    engine::GameObject* prop = eng.Instantiate(ItemNames::DESTRUCTIBLE_LOG, Vec3(0), engine::math::Identity());
    auto* d = prop->GetComponent<Destructible>();
    ASSERT_NE(d, nullptr);
    // A prop reports itself dead even before the first hit, so IsDead does not tell whether it has
    // been struck.
    EXPECT_TRUE(d->IsDead());
    EXPECT_EQ(prop->GetComponent<engine::Rigidbody>(), nullptr);

    // The striker stands at x = -3 and the prop at 0, so the push must go towards positive x.
    d->Interract({-3, 0, 0}, 400);
    engine::Rigidbody* body = prop->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->mass, Destructible::BODY_MASS);
    EXPECT_EQ(FreeCopies(ItemNames::HIT_FX), 0) << "the hit effect is out";
    eng.Step(kFrame);
    EXPECT_GT(body->velocity().x, 0) << "pushed away from the striker";
    EXPECT_GT(body->velocity().y, 0) << "and up";

    eng.StepFrames(60, kFrame);
    const float before = body->velocity().x;
    // Now the striker is 20 m away on the positive side and 2 m lower, which turns the push
    // towards negative x.
    d->Interract(prop->transform().position() + Vec3(20, -2, 0), 400);
    EXPECT_EQ(scores, std::vector<int>{Destructible::SCORE}) << "points on the first hit only";
    eng.Step(kFrame);
    EXPECT_LT(body->velocity().x, before - 5) << "pushed back the other way";

    // By the end 307 frames have passed since the first hit, about 5.1 s, but only 246 since the
    // second, 4.1 s. The body is gone all the same, so the second hit does not extend its time.
    eng.StepFrames(4 * 60 + 5, kFrame);  // 5 s after the first hit
    EXPECT_EQ(prop->GetComponent<engine::Rigidbody>(), nullptr) << "the first hit's routine ends the body";
    EXPECT_EQ(FreeCopies(ItemNames::HIT_FX), 1) << "and gives the effect back";
}

TEST_F(Items, PropWithoutEffectKeepsItsBodyAfterTheFirstHitUntilASecondHitSettlesIt) {
    engine::GameObject* prop = eng.Instantiate(ItemNames::DESTRUCTIBLE_FENCE, Vec3(0), engine::math::Identity());
    auto* d = prop->GetComponent<Destructible>();
    // With no effect name the first hit's body is still there after six seconds; only the second
    // hit starts the wait that removes it. The score stays at one entry through all three hits.
    d->fxName.clear();
    d->GetHit(nullptr, 2);
    eng.StepFrames(6 * 60, kFrame);
    EXPECT_NE(prop->GetComponent<engine::Rigidbody>(), nullptr);
    d->GetHit(nullptr, 2);
    eng.StepFrames(5 * 60 + 5, kFrame);
    EXPECT_EQ(prop->GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_EQ(scores.size(), 1u);

    d->GetHit(nullptr, 2);  // a settled prop gets a new body on the next hit
    EXPECT_NE(prop->GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_EQ(scores.size(), 1u);
}

// The log has a Destructible and scores once through it. The stump has only the tag, so the ram's
// Destroyer deals with it and scores on each new contact.
TEST_F(Items, ARamKnocksAPropOnceForPointsAndATaggedObjectWithoutOneOnEveryContact) {
    engine::GameObject* prop = eng.Instantiate(ItemNames::DESTRUCTIBLE_LOG, Vec3(10, 0, 0), engine::math::Identity());
    engine::GameObject* stump = eng.CreateGameObject("Stump");
    stump->SetTag(ItemNames::DESTRUCTIBLE_TAG);
    stump->transform().SetPosition({20, 0, 0});
    stump->AddComponent<engine::BoxCollider>()->SetSize({0.7f, 0.6f, 0.7f});

    engine::GameObject* ram = eng.CreateGameObject("Ram");
    auto* body = ram->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    ram->AddComponent<engine::SphereCollider>()->SetTrigger(true);
    ram->AddComponent<Destroyer>()->explosionForce = 400;
    // Steps back 3 m first so that any earlier contact ends, then comes in from the negative x
    // side. For a target at (10, 0, 0) the ram goes to (7, 0, 0) and then to (9.2, 0.3, 0), which
    // is why the prop must fly towards positive x.
    auto ramInto = [&](const Vec3& at) {
        ram->transform().SetPosition(at - Vec3(3, 0, 0));
        eng.StepFrames(3, kFrame);
        ram->transform().SetPosition(at - Vec3(0.8f, -0.3f, 0));
        eng.StepFrames(3, kFrame);
    };

    ramInto(Vec3(10, 0, 0));
    ASSERT_NE(prop->GetComponent<engine::Rigidbody>(), nullptr) << "the prop took the hit";
    EXPECT_GT(prop->GetComponent<engine::Rigidbody>()->velocity().x, 0) << "and flies away from the ram";
    EXPECT_EQ(scores, std::vector<int>{Destructible::SCORE});

    ramInto(Vec3(20, 0, 0));
    ASSERT_NE(stump->GetComponent<engine::Rigidbody>(), nullptr);
    ram->transform().SetPosition({-50, 0, 0});
    eng.StepFrames(3, kFrame);
    // Uses the stump's present position, because the first contact gave it a body and it may have
    // moved.
    ram->transform().SetPosition(stump->transform().position());
    eng.StepFrames(3, kFrame);
    EXPECT_EQ(scores, (std::vector<int>{Destructible::SCORE, Destroyer::SCORE, Destroyer::SCORE}))
        << "3 points on each contact";
    // The ram has to stay away during the wait, as another contact would add points and hit the
    // stump again.
    ram->transform().SetPosition({-50, 0, 0});
    eng.StepFrames(3 * 60 + 5, kFrame);
    EXPECT_EQ(stump->GetComponent<engine::Rigidbody>(), nullptr) << "its body is gone 3 s later";
}

} // namespace

namespace {
// Coins every second on wide ground around the deer.
ItemController* MakeCoinSpawner(engine::Engine& eng, int maxCount) {
    // The box is 1 m thick and centred at y = -0.5, so its top lies at 0, the height expected of
    // placed coins. It reaches from -50 to 150 in x and z, which also covers the spot the deer
    // later moves to.
    auto* ground = eng.CreateGameObject("Ground");
    ground->transform().SetPosition({50, -0.5f, 50});
    ground->AddComponent<engine::BoxCollider>()->SetSize({200, 1, 200});
    auto* spawner = eng.CreateGameObject("Items")->AddComponent<ItemController>();
    spawner->bots = {ItemNames::COIN};
    spawner->maxCount = maxCount;
    spawner->spawnTime = 1;
    spawner->spawnMinRadius = 5;
    spawner->spawnMaxRadius = 20;
    spawner->spawnDestroyRadius = 40;
    return spawner;
}
} // namespace

TEST_F(Items, ItemSpawnerPlacesOnePerPeriodUpToItsQuotaAndHandsBackFarOnes) {
    auto* spawner = MakeCoinSpawner(eng, 2);
    // 65 frames are just over one period, enough for one coin. The 240 that follow would allow
    // four more, so stopping at two shows the quota at work.
    eng.StepFrames(65, 1 / 60.f);
    EXPECT_EQ(spawner->SpawnedCount(), 1);
    eng.StepFrames(240, 1 / 60.f);
    ASSERT_EQ(spawner->SpawnedCount(), 2) << "never beyond the quota";
    for (auto& w : spawner->spawnedObjects) {
        Vec3 p = w->transform().position();
        float d = std::hypot(p.x - 50, p.z - 50);
        EXPECT_GE(d, 5);
        EXPECT_LE(d, 20.01f);
        EXPECT_NEAR(p.y, 0, 0.01f) << "placed on what the ray hit";
    }
    // The deer is now about 127 m from where it stood. The coins lie within 20 m of that place, so
    // both are well beyond the destroy radius of 40.
    deer->transform().SetPosition({-40, 0, -40});  // both coins now far behind
    eng.StepFrames(61, 1 / 60.f);
    EXPECT_EQ(spawner->SpawnedCount(), 1) << "one handed back per period";
}

// The spawner is switched off after half a second, before its first coin is due, and stays off for
// 3.5 s. Once it is on again, 2.5 s give two coins; a second loop running beside the first would
// give four. The quota of 10 is high enough not to hide that.
TEST_F(Items, DisabledItemSpawnerPlacesNothingAndEnablingItAgainRunsOneLoop) {
    auto* spawner = MakeCoinSpawner(eng, 10);
    eng.StepFrames(30, 1 / 60.f);
    spawner->SetEnabled(false);
    eng.StepFrames(210, 1 / 60.f);
    EXPECT_EQ(spawner->SpawnedCount(), 0) << "a disabled spawner keeps its loops stopped";
    spawner->SetEnabled(true);
    eng.StepFrames(150, 1 / 60.f);
    EXPECT_EQ(spawner->SpawnedCount(), 2) << "one coin a second, not one per enable";
}
