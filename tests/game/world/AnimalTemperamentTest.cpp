/*
 * Checks how a wolf, a coward and a peaceful animal respond to the deer, both as pooled animals
 * and as quest animals. The species share the test wolf's values apart from the hare's range, so a
 * different outcome comes from the kind. A fixture sets the content and builds the world; a test
 * then places an animal, hurts it or names the deer as its enemy, and reads its state, speed or
 * position. Without a nav mesh a single Update is judged, with one whole seconds are simulated.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/world/AnimalBotCoward.h"
#include "game/world/AnimalBotPeasful.h"
#include "game/world/AnimalBotQuest.h"
#include "game/world/EatableBot.h"
#include "game/utils/Timer.h"
#include "tests/game/world/WorldTestSupport.h"

using namespace Fernwick::Game;
using Fernwick::Game::test::kDt;
using engine::Vec3;

namespace {

// Takes the species by value, so the caller's definition stays as it was and the copy differs in
// name and kind alone.
SpeciesDef Temperament(SpeciesDef s, const char* name, const char* kind) {
    s.name = name;
    s.kind = kind;
    return s;
}

// The test wolf's values under the three temperaments: only the behaviour differs.
WorldContent ThreeTemperaments() {
    WorldContent c = test::TestContent();
    SpeciesDef hare = Temperament(test::TestWolf(), "TestHare", "coward");
    // At 9 m the radius takes in the cases placed at 2 m and leaves out those at 25 m.
    hare.attackRangeDist = 9;  // the flight radius
    c.species.push_back(hare);
    c.species.push_back(Temperament(test::TestWolf(), "TestElk", "peaceful"));
    return c;
}

// A common scale for animals whose own state enums differ, so that one table can hold the expected
// outcome for each species.
enum class Reaction { Wanders, Chases, Bites, Flees };

// The coward is asked first because it keeps its own state, and currentState is not consulted for
// it. Its remaining states, Death included, read as Wanders, and so does any state the switch does
// not list, so this function cannot tell a dead animal from a calm one.
Reaction ReactionOf(const AnimalBot& bot) {
    if (auto* coward = dynamic_cast<const AnimalBotCoward*>(&bot)) {
        const auto s = coward->Current();
        return s == AnimalBotCoward::CowardState::RunningAway || s == AnimalBotCoward::CowardState::RunAway
                   ? Reaction::Flees
                   : Reaction::Wanders;
    }
    switch (bot.currentState) {
    case AnimalBot::State::Pursue: return Reaction::Chases;
    case AnimalBot::State::Attack:
    case AnimalBot::State::Attacking: return Reaction::Bites;
    default: return Reaction::Wanders;
    }
}

struct Temperaments : test::World {
    void SetUp() override {
        content = ThreeTemperaments();
        Build(false);  // no nav mesh: nobody moves, distances stay as placed
    }
};

// With a nav mesh the agents can walk, so these tests run for seconds and measure speeds and
// positions.
struct TemperamentsOnNavMesh : test::World {
    void SetUp() override {
        content = ThreeTemperaments();
        Build(true);
    }
};

} // namespace

TEST_F(Temperaments, EachReactsToTheDeerBeingNearBitingItAndHurtingItFromAfar) {
    enum class Situation { Near, Bitten, HurtFromAfar };
    struct Case {
        const char* species;
        Situation situation;
        Reaction expected;
    };
    // Near: 2 m, inside every range. From afar: 25 m, outside the chase and flight ranges.
    const Case cases[] = {
        {"TestWolf", Situation::Near, Reaction::Bites},
        {"TestWolf", Situation::Bitten, Reaction::Bites},
        {"TestWolf", Situation::HurtFromAfar, Reaction::Wanders},
        {"TestHare", Situation::Near, Reaction::Wanders},
        {"TestHare", Situation::Bitten, Reaction::Flees},
        {"TestHare", Situation::HurtFromAfar, Reaction::Wanders},
        {"TestElk", Situation::Near, Reaction::Wanders},
        {"TestElk", Situation::Bitten, Reaction::Bites},
        {"TestElk", Situation::HurtFromAfar, Reaction::Wanders},
    };
    for (const Case& c : cases) {
        const float distance = c.situation == Situation::HurtFromAfar ? 25.0f : 2.0f;
        auto* bot = Place<AnimalBot>(c.species, Vec3(0, 0, distance), animals);
        ASSERT_NE(bot, nullptr) << c.species;
        eng.Step(kDt);
        bot->SetEnemy(deer.player);
        // Set by hand, because a single Update follows and no frames are stepped to run the timer
        // on.
        bot->timerAttack->curTime = 10;
        // One point of damage hurts without killing, so the animal is still there to react.
        if (c.situation != Situation::Near) bot->GetHit(deer.player, 1);
        bot->Update();
        EXPECT_EQ(ReactionOf(*bot), c.expected) << c.species << " in situation " << int(c.situation);
        // The next case for this species gets the same copy back. The hare's row for a hit from
        // afar follows its bitten row and expects Wanders, so it would fail if the flight outlived
        // the release.
        pool->Release(&bot->gameObject());
    }
}

// The animal stays at 10 m throughout, inside the chase range but too far to bite, so the hit is
// the one thing that differs between the two Updates.
TEST_F(Temperaments, APeacefulAnimalHitFromAfarChasesItsAttackerOnceItComesNear) {
    auto* elk = Place<AnimalBot>("TestElk", Vec3(0, 0, 10), animals);
    eng.Step(kDt);
    elk->SetEnemy(deer.player);
    elk->Update();
    EXPECT_EQ(ReactionOf(*elk), Reaction::Wanders) << "within chase range but never hurt";
    elk->GetHit(deer.player, 1);
    elk->Update();
    EXPECT_EQ(ReactionOf(*elk), Reaction::Chases);
}

TEST_F(Temperaments, ReuseFromThePoolCalmsAHurtAnimalAgain) {
    for (const char* name : {"TestHare", "TestElk"}) {
        auto* bot = Place<AnimalBot>(name, Vec3(0, 0, 2), animals);
        eng.Step(kDt);
        bot->GetHit(deer.player, 1);
        pool->Release(&bot->gameObject());
        auto* again = Place<AnimalBot>(name, Vec3(0, 0, 2), animals);
        // Without this check a fresh copy could pass the test, and nothing would be shown about
        // resetting a hurt one.
        ASSERT_EQ(again, bot) << "the one copy comes back";
        eng.Step(kDt);
        again->SetEnemy(deer.player);
        again->Update();
        EXPECT_EQ(ReactionOf(*again), Reaction::Wanders) << name;
        EXPECT_FLOAT_EQ(again->CurrHealth(), again->MaxHealth()) << name;
        pool->Release(&again->gameObject());
    }
}

// Runs with three fixed seeds, set before the hare is placed, so that a failure can be repeated
// from the seed it prints. The expected speed is built from FLIGHT_SPEED_FACTOR and the hare's own
// speed, so it follows the constant if that changes.
TEST_F(TemperamentsOnNavMesh, AHurtCowardFleesAtThreeTimesItsSpeedAndNeverBites) {
    for (unsigned seed : {1u, 7u, 42u}) {
        engine::Random::InitState(seed);
        auto* hare = Place<AnimalBotCoward>("TestHare", Vec3(0, 0, 3), animals);
        ASSERT_NE(hare, nullptr);
        Steps(0.2f);
        // Read after the settling time and just before the hit, so any later loss would have to
        // come during the flight.
        const float deerHealth = deer.player->Health();
        hare->GetHit(deer.player, 1);
        eng.Step(kDt);
        EXPECT_EQ(hare->Current(), AnimalBotCoward::CowardState::RunningAway) << "seed " << seed;
        EXPECT_FLOAT_EQ(hare->agent->speed, AnimalBotCoward::FLIGHT_SPEED_FACTOR * hare->speed) << "seed " << seed;
        Steps(4);
        EXPECT_FLOAT_EQ(deer.player->Health(), deerHealth) << "seed " << seed;
        // The hare started 3 m away, so more than 3.5 m after four seconds means it gained ground.
        EXPECT_GT(engine::math::Distance(hare->transform().position(), deer.player->transform().position()), 3.5f)
            << "seed " << seed;
        pool->Release(&hare->gameObject());
    }
}

// Half a second of flight comes before the fatal hit, so the agent has a speed to lose. State and
// speed are read with no frame in between: the hit itself has to stop the animal.
TEST_F(TemperamentsOnNavMesh, AKilledCowardStopsWhereItFell) {
    auto* hare = Place<AnimalBotCoward>("TestHare", Vec3(0, 0, 3), animals);
    Steps(0.2f);
    hare->GetHit(deer.player, 1);
    Steps(0.5f);
    hare->GetHit(deer.player, 100);
    EXPECT_EQ(hare->Current(), AnimalBotCoward::CowardState::Death);
    EXPECT_FLOAT_EQ(hare->agent->speed, 0);
}

namespace {
struct QuestAnimals : TemperamentsOnNavMesh {
    // Builds the animal directly instead of drawing it from the pool. The species must be in
    // content and T must fit the component the builder adds for its kind, as both lookups are used
    // straight away.
    template <class T>
    T* PlaceQuestAnimal(const char* species, const Vec3& at) {
        engine::GameObject* go;
        {
            engine::Engine::BuildScope scope(eng);
            go = eng.CreateGameObject(species);
            go->transform().SetPosition(at);
            BuildQuestAnimalBot(*go, *content.FindSpecies(species));
        }
        auto* bot = go->GetComponent<T>();
        bot->spawner = animals;
        return bot;
    }
};
} // namespace

// Each pass has three stages: 40 m away the animal must stand still, at 12 m it must set out for
// the deer, and a fatal hit must report one kill and one score and leave nothing behind.
TEST_F(QuestAnimals, AQuestAnimalWaitsForTheDeerThenActsAndVanishesWithoutABody) {
    struct Case {
        const char* species;
        bool hurtFirst;  // a peaceful one only acts once hurt
    };
    for (const Case c : {Case{"TestWolf", false}, Case{"TestElk", true}}) {
        auto* bot = PlaceQuestAnimal<AnimalBot>(c.species, Vec3(0, 0, 40));
        // The animal was fetched by its base type, so the casts are what prove that the builder
        // chose a quest class.
        ASSERT_TRUE(dynamic_cast<AnimalBotQuest*>(bot) || dynamic_cast<AnimalBotPeasfulQuest*>(bot)) << c.species;
        if (c.hurtFirst) bot->GetHit(deer.player, 1);
        Steps(3);
        EXPECT_LT(std::abs(bot->transform().position().z - 40), 0.5f) << c.species << " stands still far away";
        EXPECT_FLOAT_EQ(bot->speed, 0) << c.species;

        bot->agent->Warp(Vec3(0, 0, 12));  // the deer is near now
        // The extra tenth leaves a margin over the one second in which it has to notice the deer.
        Steps(1.1f);
        EXPECT_GT(bot->speed, 0) << c.species << " moves within a second";
        Steps(2);
        EXPECT_LT(bot->transform().position().z, 11) << c.species << " comes for the deer";

        std::vector<std::string> kills;
        int scored = 0;
        // Added only now, so that nothing the earlier stages may have reported is counted with the
        // kill.
        hub->BotKill.AddCallback([&](const std::string& n) { kills.push_back(n); });
        hub->ScoresChanged.AddCallback([&](int) { ++scored; });
        bot->GetHit(deer.player, 1000);
        EXPECT_EQ(kills, std::vector<std::string>{c.species});
        EXPECT_EQ(scored, 1);
        Steps(0.1f);
        EXPECT_FALSE(bot->gameObject().activeSelf()) << c.species << " vanished";
        EXPECT_EQ(bot->GetComponentInChildren<EatableBot>(true), nullptr) << "no body to eat";
        // The callbacks hold references to kills and scored, which end with this pass. Left in
        // place, they would write to dead variables at the next animal's kill.
        hub->BotKill.Clear();
        hub->ScoresChanged.Clear();
    }
}

TEST_F(QuestAnimals, AQuestCowardFleesWhenHurtAndVanishesWhenKilled) {
    auto* hare = PlaceQuestAnimal<AnimalBotCowardQuest>("TestHare", Vec3(0, 0, 3));
    ASSERT_NE(hare, nullptr);
    Steps(0.2f);
    hare->GetHit(deer.player, 1);
    eng.Step(kDt);
    EXPECT_EQ(hare->Current(), AnimalBotCoward::CowardState::RunningAway);
    hare->GetHit(deer.player, 100);
    Steps(0.1f);
    EXPECT_FALSE(hare->gameObject().activeSelf());
}
