// Every quest of the shipped list played in the world scene, one after another at the
// givers in turn: its content stands on dry land, and it is won through its own goal (the
// deer walking where the arrow leads, or the game state hearing what the goal counts) or,
// for the mini-games that only their own rules can win, lost with its message.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Animal.h"
#include "game/core/GameState.h"
#include "game/core/Player.h"
#include "game/data/GameData.h"
#include "game/quests/IArrowTarget.h"
#include "game/quests/LevelCollectCoins.h"
#include "game/quests/LevelData.h"
#include "game/quests/LevelKill.h"
#include "game/quests/LevelMiniGame.h"
#include "game/quests/LevelScores.h"
#include "game/quests/LevelScoresTime.h"
#include "game/quests/QuestArrow.h"
#include "game/quests/QuestController.h"
#include "game/quests/QuestTemplates.h"
#include "game/world/WorldLayout.h"
#include "tests/game/WorldSceneSupport.h"
#include "tests/game/ui/TutorialTestSupport.h"

using namespace Fernwick;
using namespace Fernwick::Data::Levels;
using engine::Vec3;

namespace {
constexpr float kDt = 1.0f / 60.0f;

class WorldQuests : public ::testing::TestWithParam<uint32_t> {
protected:
    void SetUp() override {
        world = std::make_unique<test::FreshWorld>(eng, GetParam());
        hub = Game::GameState::instance;
        onWin = hub->Win.Subscribe([this] { ++wins; });
        onLose = hub->Lose.Subscribe([this] { ++losses; });
    }
    void TearDown() override {
        onWin = {};
        onLose = {};
        world.reset();
    }

    bool Press(const char* name) {
        engine::GameObject* go = eng.Find(name);
        auto* button = go ? go->GetComponent<engine::Button>() : nullptr;
        if (!button || !go->activeInHierarchy()) return false;
        button->onClick.Invoke();
        return true;
    }

    // A level gained on the way opens its window, an achievement its message: closed as a
    // player would, so that the game runs on.
    void CloseWindows() {
        for (const char* name : {"HouseInterstitialClose", "LevelUpCloseButton", "MessageCloseButton", "FreePrizeClose"})
            if (Press(name)) eng.StepFrames(2, kDt);
    }

    // Walks the deer onto where the arrow leads (the nearest live target when it shows
    // none) until the quest is won or nothing is left to walk to.
    void FollowTheArrow() {
        Game::Player& deer = *hub->player;
        for (int step = 0; step < 80 && wins == 0 && losses == 0; ++step) {
            CloseWindows();
            engine::Transform* aim = hub->questController->questArrow->CurrentTarget();
            if (!aim) {
                float best = 1e9f;
                for (IArrowTarget* t : eng.FindObjectsOfType<IArrowTarget>())
                    if (t->IsActive()) {
                        const float d = engine::math::Distance(t->GetTransform().position(), deer.transform().position());
                        if (d < best) best = d, aim = &t->GetTransform();
                    }
            }
            if (!aim) return;
            const Vec3 at = aim->position();
            deer.transform().SetPosition(at + Vec3(5, 0, 5));
            eng.StepFrames(2, kDt);
            deer.transform().SetPosition(at);
            eng.StepFrames(3, kDt);
            Press("QuestPlantButton");
            eng.StepFrames(2, kDt);
            eng.StepFrames(int(QuestArrow::RECHOOSE_SECONDS / kDt), kDt);
        }
    }

    // Wins the quest through what its goal counts; false for a quest only its content wins.
    bool TellTheGoal(Level& quest) {
        CloseWindows();
        if (auto* coins = dynamic_cast<LevelCollectCoins*>(&quest)) {
            for (int i = 0; i < coins->needCoins; ++i) hub->GotCoin();
        } else if (auto* kill = dynamic_cast<LevelKill*>(&quest)) {
            for (int i = 0; i < kill->needKills; ++i) hub->AddBotKilled(kill->needToKillSpecialName ? kill->specialName : "Fox");
        } else if (auto* scores = dynamic_cast<LevelScores*>(&quest)) {
            hub->SetScores(hub->Scores() + scores->needScores);
        } else if (auto* timed = dynamic_cast<LevelScoresTime*>(&quest)) {
            hub->SetScores(hub->Scores() + timed->needScores);
        } else {
            return false;
        }
        eng.StepFrames(2, kDt);
        return true;
    }

    engine::Engine eng;
    std::unique_ptr<test::FreshWorld> world;
    Game::GameState* hub = nullptr;
    int wins = 0, losses = 0;
    engine::Subscription onWin, onLose;
};

} // namespace

TEST_P(WorldQuests, EveryShippedQuestStandsOnDryLandAndIsWonOrLostByItsOwnRules) {
    const Game::WorldLayout layout(GetParam());
    const std::vector<Vec3> givers = layout.QuestGiverSpots();
    LevelData& list = *Data::GameData::Instance()->levelData;
    ASSERT_GE(list.Count(), 30);
    QuestController& controller = *hub->questController;
    for (int i = 0; i < list.Count(); ++i) {
        Level& quest = list[i];
        SCOPED_TRACE("quest " + std::to_string(i) + " " + quest.description);
        wins = losses = 0;
        CloseWindows();
        ASSERT_EQ(engine::Time::timeScale(), 1) << "a window still holds the game";
        // Near the giver, so the content gathers around it, but outside its zone: no offer.
        hub->player->transform().SetPosition(givers[i % givers.size()] + Vec3(12, 0, 0));
        eng.StepFrames(2, kDt);
        std::vector<std::string> complaints;
        const int sink = engine::Log::AddSink([&](const engine::LogLine& line) {
            // The world without meshes has no model bones for the riders to sit on.
            if (line.level != engine::LogLevel::Info && line.text.find("NavMesh") == std::string::npos &&
                line.text.find("has no bone") == std::string::npos)
                complaints.push_back(line.text);
        });
        // The tutorial's quest has lessons only while the tutorial is still to be shown.
        const bool lessons = !quest.OfferedByGivers();
        if (lessons) Data::GameData::Instance()->customiztionData->showTutorial = true;
        controller.StartQuest(&quest);
        eng.StepFrames(5, kDt);
        engine::Log::RemoveSink(sink);
        EXPECT_TRUE(complaints.empty()) << complaints.front();
        ASSERT_EQ(controller.currentQuest, &quest);
        for (IArrowTarget* t : eng.FindObjectsOfType<IArrowTarget>()) {
            const Vec3 p = t->GetTransform().position();
            EXPECT_EQ(layout.WaterDepthAt(p.x, p.z), 0) << t->GetTransform().gameObject().name() << " in the water";
        }

        if (dynamic_cast<LevelMiniGame*>(&quest)) {
            hub->LoseQuest();
            eng.StepFrames(2, kDt);
            EXPECT_EQ(losses, 1);
            engine::GameObject* text = eng.Find("QuestLoseText");
            if (text) EXPECT_EQ(text->GetComponent<engine::Text>()->text, quest.GetLoseMessage());
            EXPECT_TRUE(Press("QuestLoseContinueButton"));
        } else if (lessons) {
            Fernwick::Test::PlayLessons(eng);
            EXPECT_FALSE(Data::GameData::Instance()->customiztionData->showTutorial);
            EXPECT_EQ(wins, 1);
            eng.StepFrames(2, kDt);
            EXPECT_TRUE(Press("WinResumeButton"));
        } else {
            if (!TellTheGoal(quest)) {
                eng.StepFrames(int(3.2f / kDt), kDt);  // a race's countdown
                FollowTheArrow();
            }
            EXPECT_EQ(wins, 1);
            EXPECT_EQ(losses, 0);
            eng.StepFrames(2, kDt);
            EXPECT_TRUE(Press("WinResumeButton"));
        }
        eng.StepFrames(2, kDt);
        EXPECT_EQ(controller.currentQuest, nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, WorldQuests, ::testing::Values(7u, 2u));

namespace {
// The world's deer walking ahead on a clear stretch near the start for a while, then one jump
// from standing: how far it got, how high its feet rose above the ground at the worst moment
// of the walk, and the jump's top.
struct Outing {
    float walked = 0, walkRise = 0, apex = 0;
};

Outing WalkAndJump(engine::Engine& eng, Game::Player& deer) {
    auto* animal = deer.GetComponent<Game::Animal>();
    const Game::WorldLayout layout(Game::CurrentWorldOptions().seed);
    auto rise = [&] {
        const Vec3 p = deer.transform().position();
        return p.y - layout.HeightAt(p.x, p.z);
    };
    Outing out;
    deer.transform().SetPositionAndRotation(layout.PlayerStart(), engine::math::Euler(0, 45, 0));
    eng.StepFrames(30, kDt);
    const Vec3 from = deer.transform().position();
    engine::Input::SetVirtualAxis("Vertical", 0.5f);
    for (int i = 0; i < 240; ++i) {
        eng.Step(kDt);
        out.walkRise = std::max(out.walkRise, rise());
    }
    engine::Input::SetVirtualAxis("Vertical", 0);
    out.walked = engine::math::Distance(deer.transform().position(), from);
    eng.StepFrames(30, kDt);
    const float ground = deer.transform().position().y;
    engine::Input::PressButton("Jump");
    eng.StepFrames(3, kDt);
    engine::Input::ReleaseButton("Jump");
    for (int i = 0; i < 300 && (i < 5 || !animal->isGrounded()); ++i) {
        eng.Step(kDt);
        out.apex = std::max(out.apex, deer.transform().position().y - ground);
    }
    EXPECT_TRUE(animal->isGrounded()) << "lands again";
    return out;
}
} // namespace

TEST_P(WorldQuests, TheBalloonDeerWalksOnTheGroundJumpsHigherAndIsItselfAgainAfterTheQuest) {
    Game::Player& deer = *hub->player;
    auto* body = deer.GetComponent<engine::Rigidbody>();
    const float mass = body->mass;
    const Outing plain = WalkAndJump(eng, deer);

    Level* balloon = nullptr;
    LevelData& list = *Data::GameData::Instance()->levelData;
    for (int i = 0; i < list.Count(); ++i)
        for (const std::string& t : list[i].levelPrefabs)
            if (t == QuestTemplateNames::BALLOON) balloon = &list[i];
    ASSERT_NE(balloon, nullptr);
    hub->questController->StartQuest(balloon);
    eng.StepFrames(2, kDt);
    EXPECT_FALSE(body->isKinematic);
    EXPECT_LT(body->mass, mass);
    const Outing carried = WalkAndJump(eng, deer);
    EXPECT_GT(carried.walked, plain.walked * 0.8f) << "the balloon does not hold the deer back";
    EXPECT_LT(carried.walkRise, 0.3f) << "walking, the feet stay on the ground";
    EXPECT_GT(carried.apex, plain.apex * 1.3f) << "plain " << plain.apex << " m, carried " << carried.apex << " m";

    hub->questController->FinishQuest();
    eng.StepFrames(2, kDt);
    EXPECT_TRUE(body->isKinematic);
    EXPECT_FLOAT_EQ(body->mass, mass);
    EXPECT_NEAR(WalkAndJump(eng, deer).apex, plain.apex, 0.05f);
}
