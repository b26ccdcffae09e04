/*
 * Checks the animal bots from decision to death: when they pursue, bite or wander, what a kill
 * pays, how the pool reuses them and where their popups appear. The fixtures differ in how they
 * build the world. Without a nav mesh the bots stand still, so a decision can be tested at an
 * exact distance; with one they really walk. Bots are placed through the pool and aim at the deer,
 * and hits go in through GetHit, whose effects are read from the bot's health, the event hub and
 * the player's experience.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/core/HealthBar.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupController.h"
#include "game/ui/PopupXp.h"
#include "game/utils/Timer.h"
#include "tests/game/world/WorldTestSupport.h"

using namespace Fernwick::Game;
using Fernwick::Game::test::kDt;
using engine::Vec3;
using State = AnimalBot::State;

namespace {

struct AnimalBotTest : test::World {};

// Without a nav mesh the bot does not move, so distances stay exactly as placed.
struct AnimalBotDecision : test::World {
    void SetUp() override { Build(false); }
};

struct AnimalBotOnNavMesh : test::World {
    void SetUp() override { Build(true); }
};

} // namespace

// Both ranges exclude their own limit: 18.0 is out of pursuit and 17.9 is in; 2.5 is still pursuit
// and 2.4 is a bite. Each case places a bot and makes it decide once.
TEST_F(AnimalBotDecision, RangesAreStrictAndABiteNeedsAReadyCooldown) {
    struct Case {
        float distance;
        bool cooldownReady;
        State expected;
    };
    const Case cases[] = {
        {18.0f, true, State::Move},       // exactly at pursueRangeDist: outside
        {17.9f, true, State::Pursue},
        {2.5f, true, State::Pursue},      // exactly at attackRangeDist: outside
        {2.4f, true, State::Attacking},
        {2.4f, false, State::Idle},       // in reach but cooling down: keeps its state
    };
    for (const Case& c : cases) {
        auto* bot = Place<AnimalBot>("TestWolf", Vec3(0, 0, c.distance), animals);
        ASSERT_NE(bot, nullptr);
        eng.Step(kDt);
        bot->SetEnemy(deer.player);  // a reused copy has none of its own
        // Starting from Idle makes the last case tell: in reach but not ready, the bot must leave
        // the state as it found it.
        bot->currentState = State::Idle;
        // The attack timer counts upwards. 10 s is well past the 2 s between bites, and 0 means
        // that it has just bitten.
        bot->timerAttack->curTime = c.cooldownReady ? 10.0f : 0.0f;
        // Called directly instead of stepping the engine, so exactly one decision is made and no
        // time is added to the timer.
        bot->Update();
        EXPECT_EQ(bot->currentState, c.expected) << "at " << c.distance;
        // Returned to the pool, so the next case reuses this copy and no second bot stands around.
        pool->Release(&bot->gameObject());
    }
}

TEST_F(AnimalBotDecision, BitesTheDeerOnlyWhenItsCooldownIsReady) {
    auto* bot = Place<AnimalBot>("TestWolf", Vec3(0, 0, 1.5f), animals);
    std::vector<float> biteTimes;
    deer.player->HealthChanged.AddCallback([&] { biteTimes.push_back(engine::Time::time()); });
    const float start = engine::Time::time();
    // Ends between the third bite at about 6 s and a fourth at about 8 s, so small frame errors
    // cannot change the count.
    Steps(7.6f);
    ASSERT_EQ(biteTimes.size(), 3u) << "bites at 2, 4 and 6 s";
    EXPECT_GE(biteTimes[0] - start, 2.0f);
    // A bite can fall only on a frame, so the spacing may be off by a frame or two.
    EXPECT_NEAR(biteTimes[1] - biteTimes[0], 2.0f, 2 * kDt);
    EXPECT_NEAR(biteTimes[2] - biteTimes[1], 2.0f, 2 * kDt);
    // Three bites of 2 each leave 94 of 100.
    EXPECT_FLOAT_EQ(deer.player->Health(), 100 - 3 * 2.0f);
    EXPECT_EQ(bot->currentState, State::Idle) << "stands between bites";
    // It faces the deer, upright.
    Vec3 fwd = bot->transform().forward();
    EXPECT_NEAR(fwd.y, 0, 1e-4f);
    // The deer is at the origin and the bot at z = 1.5, so facing it means looking along negative
    // z.
    EXPECT_LT(fwd.z, -0.99f);
}

TEST_F(AnimalBotDecision, AKillPaysOnceAndLaterHitsChangeNothing) {
    auto* bot = Place<AnimalBot>("TestWolf", Vec3(0, 0, 10), animals);
    eng.Step(kDt);
    std::vector<int> scores;
    std::vector<std::string> kills;
    hub->ScoresChanged.AddCallback([&](int s) { scores.push_back(s); });
    hub->BotKill.AddCallback([&](std::string n) { kills.push_back(n); });
    int healthEvents = 0;
    bot->HealthChanged.AddCallback([&] { ++healthEvents; });
    // The gain is measured as a difference, so experience the player already has does not matter.
    const int xpBefore = data->skillData->GetPlayerStats()->CurrentXp();

    // The bot has 8 health: 3 leaves 5, and the next hit of 5 brings it exactly to 0, which
    // already counts as dead. The third hit must raise no event and pay nothing, hence two health
    // events and one score.
    bot->GetHit(deer.player, 3);
    EXPECT_FALSE(bot->IsDead());
    bot->GetHit(deer.player, 5);  // exactly to 0
    EXPECT_TRUE(bot->IsDead());
    EXPECT_EQ(bot->currentState, State::Death);
    bot->GetHit(deer.player, 5);

    EXPECT_EQ(healthEvents, 2);
    EXPECT_FLOAT_EQ(bot->CurrHealth(), 0);
    EXPECT_EQ(scores, std::vector<int>{15});
    EXPECT_EQ(kills, std::vector<std::string>{"TestWolf"});
    EXPECT_EQ(data->skillData->GetPlayerStats()->CurrentXp() - xpBefore, 20);
}

TEST_F(AnimalBotDecision, AReusedBotIgnoresTheDeerUntilSomethingHurtsIt) {
    auto* bot = Place<AnimalBot>("TestWolf", Vec3(0, 0, 10), animals);
    eng.Step(kDt);
    EXPECT_EQ(bot->currentState, State::Pursue) << "a fresh bot hunts the player";
    // Released alive, so the change in behaviour comes from the reuse and not from a death.
    pool->Release(&bot->gameObject());
    auto* again = Place<AnimalBot>("TestWolf", Vec3(0, 0, 10), animals);
    ASSERT_EQ(again, bot) << "the same copy comes back";
    eng.StepFrames(5, kDt);
    // The enemy does not survive the trip through the pool, so at the same distance of 10, where a
    // fresh bot pursued, this one wanders.
    EXPECT_EQ(again->Enemy(), nullptr);
    EXPECT_EQ(again->currentState, State::Move);
    EXPECT_FLOAT_EQ(again->CurrHealth(), again->health) << "full health again";
    // A hit makes its sender the enemy, which brings the pursuit back.
    again->GetHit(deer.player, 1);
    eng.Step(kDt);
    EXPECT_EQ(again->currentState, State::Pursue);
}

TEST_F(AnimalBotDecision, HealthBarFollowsTheShareOfHealthLeft) {
    auto* bot = Place<AnimalBot>("TestWolf", Vec3(0, 0, 30), animals);
    eng.Step(kDt);
    auto* bar = bot->GetComponentInChildren<HealthBar>();
    ASSERT_NE(bar, nullptr);
    // 4 of 8 health left is half the bar.
    bot->GetHit(deer.player, 4);
    EXPECT_FLOAT_EQ(bar->pivotTransform->localScale().x, 0.5f);
    bot->GetHit(deer.player, 100);
    EXPECT_FLOAT_EQ(bar->pivotTransform->localScale().x, 0.0f) << "negative health gives width 0";
}

// Starts at 12, inside the pursuit range of 18 but far outside the bite range, so the bot has to
// walk before it can lower the deer's health.
TEST_F(AnimalBotOnNavMesh, NoticesPursuesAndBitesTheDeer) {
    auto* bot = Place<AnimalBot>("TestWolf", Vec3(0, 0, 12), animals);
    ASSERT_TRUE(bot->agent == nullptr || bot->agent->isOnNavMesh());
    const float startHealth = deer.player->Health();
    bool pursued = false;
    // Stops at the first lost health or after 600 frames. Pursuit is noted on the way, because the
    // state may have changed by the time of the bite.
    bool reached = eng.StepUntil(
        [&] {
            pursued = pursued || bot->currentState == State::Pursue;
            return deer.player->Health() < startHealth;
        },
        600, kDt);
    EXPECT_TRUE(pursued);
    ASSERT_TRUE(reached) << "the bot came within reach and bit";
    const Vec3 d = bot->transform().position() - deer.root->transform().position();
    EXPECT_LT(glm::length(d), 2.5f);
    EXPECT_FLOAT_EQ(bot->agent->speed, 6.0f) << "pursuit at twice the walking speed";
}

TEST_F(AnimalBotOnNavMesh, WandersToReachableGroundWhenNobodyIsNear) {
    // About 57 from the deer, far outside the pursuit range; the enemy is cleared below as well,
    // so nothing but wandering is left.
    auto* bot = Place<AnimalBot>("TestWolf", Vec3(40, 0, 40), animals);
    eng.Step(kDt);
    bot->SetEnemy(nullptr);
    const Vec3 start = bot->transform().position();
    Steps(5.0f);
    EXPECT_EQ(bot->currentState, State::Move);
    EXPECT_GT(glm::length(bot->transform().position() - start), 2.0f);
    EXPECT_FLOAT_EQ(bot->agent->speed, 3.0f);
    const Vec3 target = bot->FindNewDestination(20);
    // The limit allows twice the 20 that was asked for, so the test pins a rough bound and not the
    // exact radius.
    EXPECT_LE(glm::length(target - bot->transform().position()), 40.0f);
    EXPECT_NEAR(target.y, 0, 0.5f);
}

TEST_F(AnimalBotOnNavMesh, TheBodyGoesBackToThePoolAfterTwentySeconds) {
    auto* bot = Place<AnimalBot>("TestWolf", Vec3(0, 0, 30), animals);
    eng.Step(kDt);
    bot->GetHit(deer.player, 100);
    // Looks on both sides of the 20 s: the body is still there at 19.5 s and gone at 20.5 s.
    Steps(19.5f);
    EXPECT_TRUE(bot->gameObject().activeSelf());
    Steps(1.0f);
    EXPECT_FALSE(bot->gameObject().activeSelf());
}

namespace {
// Popups with no drawing parts: where they appear is what the bot decides.
struct AnimalBotPopups : test::World {
    Fernwick::Game::PopupController* popups = nullptr;
    void SetUp() override {
        // The templates are registered before the pool entries that name them are added.
        eng.RegisterTemplate("Popup", [](engine::GameObject& root) { root.AddComponent<Popup>(); });
        eng.RegisterTemplate("PopupXp", [](engine::GameObject& root) { root.AddComponent<PopupXp>(); });
        Build(false);
        pool->Add("Popup", "Popup", 4);
        pool->Add("PopupXp", "PopupXp", 2);
        popups = eng.CreateGameObject("Popups")->AddComponent<Fernwick::Game::PopupController>();
        animals->popup = popups;
        eng.Step(kDt);
    }
    // Positions of the copies now in use. Inactive children of the entry's holder are copies at
    // rest and are left out.
    std::vector<Vec3> Shown(const char* entry) {
        std::vector<Vec3> out;
        for (auto* t : pool->PoolLibrary()->Find(entry)->holder()->transform().children())
            if (t->gameObject().activeSelf()) out.push_back(t->position());
        return out;
    }
};
} // namespace

TEST_F(AnimalBotPopups, HitsShowDamageAboveTheBotAndAKillShowsTheExperienceHigher) {
    auto* bot = Place<AnimalBot>("TestWolf", Vec3(0, 0, 10), animals);
    eng.Step(kDt);
    const Vec3 at = bot->transform().position();
    bot->GetHit(deer.player, 3);
    auto damage = Shown("Popup");
    ASSERT_EQ(damage.size(), 1u);
    // Damage appears 1 above the bot and experience 2 above it, so the two do not cover each other
    // after a kill.
    EXPECT_NEAR(glm::length(damage[0] - (at + Vec3(0, 1, 0))), 0, 1e-3f);
    bot->GetHit(deer.player, 5);
    auto xp = Shown("PopupXp");
    ASSERT_EQ(xp.size(), 1u);
    EXPECT_NEAR(glm::length(xp[0] - (at + Vec3(0, 2, 0))), 0, 1e-3f);
    // The killing hit shows its damage as well, and no time has passed to take the first popup
    // away.
    EXPECT_EQ(Shown("Popup").size(), 2u);
}

TEST_F(AnimalBotPopups, AKillStillPaysWhenThePoolHasNoPopupLeft) {
    // With its entry gone the pool cannot supply the experience popup. The error must be logged,
    // and the kill must be announced all the same.
    pool->Remove("PopupXp");
    pool->SetEnforcePooling(false);
    std::vector<std::string> kills;
    hub->BotKill.AddCallback([&](std::string n) { kills.push_back(n); });
    auto* bot = Place<AnimalBot>("TestWolf", Vec3(0, 0, 10), animals);
    eng.Step(kDt);
    engine::LogCapture log;
    bot->GetHit(deer.player, 100);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, ObjectPoolManager::kNotAcquiredMessage));
    EXPECT_EQ(kills, std::vector<std::string>{"TestWolf"});
}
