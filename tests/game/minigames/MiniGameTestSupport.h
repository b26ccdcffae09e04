#pragma once
// A world scene with what a mini-game touches: the main camera, the HUD canvas with a
// joystick, two animal spawners, the deer's input, and the quest system; and a mini-game
// quest started on it the way accepting an offer starts one.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/AnimalInput.h"
#include "game/core/GameState.h"
#include "game/minigames/MiniGameCanvas.h"
#include "game/minigames/MiniGameController.h"
#include "game/minigames/MiniGameLogic.h"
#include "game/minigames/MiniGameTemplates.h"
#include "game/quests/LevelMiniGame.h"
#include "game/quests/QuestController.h"
#include "game/world/BotController.h"
#include "game/world/ObjectPoolManager.h"
#include "tests/game/quests/QuestTestSupport.h"

namespace Fernwick::MiniGameTest {

using Data::Levels::MiniGameController;

inline constexpr float kCountdown = 3.8f;

// The "MiniGameProgress" events the trace is given while it lives, as their argument JSON.
struct ProgressTrace {
    std::vector<std::string> args;
    ProgressTrace() {
        Game::GameState::trace = [this](std::string_view e, const std::string& arg) {
            if (e == "MiniGameProgress") args.push_back(arg);
        };
    }
    ~ProgressTrace() { Game::GameState::trace = nullptr; }
    ProgressTrace(const ProgressTrace&) = delete;
    ProgressTrace& operator=(const ProgressTrace&) = delete;
};

// The rules panel's tap guard, then the countdown: what a player waits through.
inline constexpr float kToPlay = Data::Levels::MiniGameController::BUTTON_GUARD_SECONDS + kCountdown + 0.1f;

// Screen centre of a widget.
inline engine::Vec2 Centre(engine::Component& c) {
    engine::Rect r = engine::RectTransform::Of(c.gameObject()).screenRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
}

struct MiniWorld : QuestTest::World {
    engine::GameObject* camera = nullptr;
    engine::Image* stickImage = nullptr;
    Game::BotController* village = nullptr;
    Game::BotController* forest = nullptr;
    Game::AnimalInput* deerInput = nullptr;
    int wins = 0, losses = 0;

    explicit MiniWorld(const std::string& miniGame, bool withJoystick = true, uint64_t seed = 1)
        : World(Quests(miniGame)) {
        eng.Rng().Seed(seed);
        {
            engine::Engine::BuildScope scope(eng);
            camera = eng.CreateGameObject("Main Camera");
            camera->SetTag("MainCamera");
            camera->AddComponent<engine::Camera>();
            if (withJoystick) {
                auto* stick = Menu::UiKit::Panel(canvas->transform(), MiniGameController::JOYSTICK, Menu::Stretch(),
                                                 engine::Color::White());
                stickImage = Menu::UiKit::Image(stick->transform(), "Knob", Menu::Centered({0, 0}, {40, 40}),
                                                engine::Color::White());
            }
            // Scene data only: they never spawn here.
            eng.CreateGameObject(::ObjectPoolManager::kPoolObjectName)->AddComponent<::ObjectPoolManager>();
            village = eng.CreateGameObject("Village")->AddComponent<Game::BotController>();
            village->maxObjectCount = 4;
            village->SetEnabled(false);
            forest = eng.CreateGameObject("Forest")->AddComponent<Game::BotController>();
            forest->maxObjectCount = 0;
            forest->SetEnabled(false);
            hub->villageController = village;
            hub->forestController = forest;
            deerInput = player->gameObject().AddComponent<Game::AnimalInput>();
            Data::Levels::RegisterMiniGameTemplates(eng);
        }
        hub->Win.AddCallback([this] { ++wins; });
        hub->Lose.AddCallback([this] { ++losses; });
        eng.Step(QuestTest::kFrame);
    }

    static std::unique_ptr<Data::Levels::LevelData> Quests(const std::string& miniGame) {
        auto data = std::make_unique<Data::Levels::LevelData>();
        auto quest = std::make_unique<Data::Levels::LevelMiniGame>();
        quest->description = "qTapIconDesc";
        quest->shortDescriptionLocalizationKey = "qTapIconShort";
        quest->loseMessage = "loseMiniGame";
        quest->levelPrefabs = {miniGame};
        data->levels.push_back(std::move(quest));
        return data;
    }

    Data::Levels::QuestController& quests() const { return *screens.questController; }
    MiniGameController* Controller() const { return eng.FindObjectOfType<MiniGameController>(true); }

    // Accepting the quest spawns the mini-game; its rules panel shows.
    MiniGameController& Begin() {
        quests().StartQuest(quests().levels[0]);
        eng.Step(QuestTest::kFrame);
        MiniGameController* c = Controller();
        EXPECT_NE(c, nullptr);
        return *c;
    }
    // A tap on the rules panel's button through the pointer routing.
    void TapStart() {
        auto* go = eng.Find(Data::Levels::MiniGameCanvas::START_BUTTON);
        ASSERT_NE(go, nullptr);
        engine::EventSystem::Get().ClickAt(Centre(*go->GetComponent<engine::Button>()));
    }
    // Begin, wait out the guard, tap, wait out the countdown: the game is running.
    template <class Logic> Logic& Play() {
        MiniGameController& c = Begin();
        Seconds(MiniGameController::BUTTON_GUARD_SECONDS + 0.05f);
        TapStart();
        Seconds(kCountdown + 0.1f);
        EXPECT_TRUE(c.Running());
        auto* logic = dynamic_cast<Logic*>(c.miniGameLogic);
        EXPECT_NE(logic, nullptr);
        return *logic;
    }
    bool WorldShown() const { return camera->activeSelf() && canvas->activeSelf(); }
};

} // namespace Fernwick::MiniGameTest
