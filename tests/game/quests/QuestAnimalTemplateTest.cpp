// The shipped kill quests that bring their own animals: the animals are there, of the right
// temperament, and killing enough of them wins the quest.
#include <gtest/gtest.h>

#include <string>

#include "game/quests/LevelData.h"
#include "game/quests/LevelKill.h"
#include "game/quests/QuestTemplates.h"
#include "game/world/AnimalBotQuest.h"
#include "tests/game/quests/QuestTestSupport.h"

using namespace Fernwick::Data::Levels;
using namespace Fernwick::Game;

namespace {

// The shipped quest of that description, as a kill quest.
LevelKill* KillQuest(LevelData& quests, const std::string& description) {
    // The first match decides. Null means either that no quest has the description or that the one
    // found is not a LevelKill; the list keeps ownership.
    for (auto& q : quests.levels)
        if (q->description == description) return dynamic_cast<LevelKill*>(q.get());
    return nullptr;
}

// Counts bots by their runtime type, so a class derived from Variant counts too.
template <class Variant>
int CountOf(engine::GameObject& content) {
    int n = 0;
    for (AnimalBot* bot : content.GetComponentsInChildren<AnimalBot>())
        if (dynamic_cast<Variant*>(bot)) ++n;
    return n;
}

} // namespace

TEST(QuestAnimals, EachAnimalQuestBringsItsQuarryAndIsWonByKillingEnoughOfThem) {
    struct Case {
        const char* description;
        // A function pointer lets each row carry its own CountOf instantiation, so one loop can
        // check different bot types.
        int (*count)(engine::GameObject&);
    };
    const Case cases[] = {
        {"qHaresDesc", &CountOf<AnimalBotCowardQuest>},
        {"qElkDesc", &CountOf<AnimalBotPeasfulQuest>},
        {"qDenDesc", &CountOf<AnimalBotQuest>},
    };
    for (const Case& c : cases) {
        // A new world for each case keeps kills and listeners of one quest from reaching the next.
        Fernwick::QuestTest::World w(LevelData::Load(), false);
        RegisterQuestTemplates(w.eng, QuestPlacement::Flat());
        LevelKill* quest = KillQuest(*w.root->levelData, c.description);
        ASSERT_NE(quest, nullptr) << c.description;
        ASSERT_EQ(quest->levelPrefabs.size(), 1u);
        engine::GameObject* content = w.eng.Instantiate(quest->levelPrefabs[0]);
        ASSERT_NE(content, nullptr);
        w.eng.Step(Fernwick::QuestTest::kFrame);
        ASSERT_GE(c.count(*content), quest->needKills) << c.description << ": enough quarry of its kind";

        int wins = 0;
        w.hub->Win.AddCallback([&] { ++wins; });
        quest->Listen(*w.hub);
        int killed = 0;
        for (AnimalBot* bot : content->GetComponentsInChildren<AnimalBot>()) {
            // Stopping at needKills means the win must come from exactly that many kills, even if
            // the content holds more animals.
            if (killed == quest->needKills) break;
            // Runs before every hit, so with needKills at 3 a win after the second kill would be
            // caught before the third.
            EXPECT_EQ(wins, 0) << c.description << " won early";
            // Each hit is counted as a kill, which holds only while this damage exceeds the
            // animal's health.
            bot->GetHit(w.player, 1e6f);
            ++killed;
        }
        EXPECT_EQ(wins, 1) << c.description;
        quest->Unlisten();
    }
}
