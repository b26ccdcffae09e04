#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameState.h"
#include "tests/game/WorldSceneSupport.h"
#include "tests/support/FocusReach.h"

using namespace Fernwick;

namespace {
constexpr float kDt = 1.0f / 60.0f;

engine::Vec2 CentreOf(const engine::GameObject& go) {
    return go.GetComponent<engine::RectTransform>()->screenRect().center();
}

// The world scene on a fresh data folder, past the first launch's questions.
class WorldWindows : public ::testing::TestWithParam<uint32_t> {
protected:
    void SetUp() override {
        engine::EventSystem::Get().SetScreenSize(1280, 720);
        world = std::make_unique<test::FreshWorld>(eng, GetParam());
    }

    // The HUD's buttons a pointer can press now, by name.
    std::vector<engine::Button*> PressableButtons() {
        std::vector<engine::Button*> out;
        for (auto* b : eng.FindObjectsOfType<engine::Button>()) {
            engine::Graphic* top = engine::EventSystem::Get().Raycast(CentreOf(b->gameObject()));
            if (top && top->transform().IsChildOf(b->transform())) out.push_back(b);
        }
        return out;
    }

    engine::Engine eng;
    std::unique_ptr<test::FreshWorld> world;
};
} // namespace

// Every window the HUD opens covers the whole HUD: a tap on a button that lies under it, even one
// built after the window, must reach the window and not the button.
TEST_P(WorldWindows, EveryWindowCoversTheButtonsUnderIt) {
    const auto hud = PressableButtons();
    ASSERT_FALSE(hud.empty());
    struct Case {
        const char* opener;  // a HUD button, or empty for the level-up window
        const char* window;
    };
    const Case cases[] = {{"PauseButton", "PauseScreen"},
                          {"UpgradesOpenButton", "UpgradesPanel"},
                          {"AchievementsOpenButton", "AchievementsPanel"},
                          {"CustomizationButton", "CustomizationMenu"},
                          {"MapButton", "MapWindow"},
                          {"", "LevelUpWindow"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        if (*c.opener) {
            engine::GameObject* opener = eng.Find(c.opener);
            ASSERT_NE(opener, nullptr);
            engine::EventSystem::Get().ClickAt(CentreOf(*opener));
        } else {
            Game::GameState::instance->AddXpToPlayer(100000);
        }
        eng.StepFrames(2, kDt);
        engine::GameObject* window = eng.Find(c.window);
        ASSERT_TRUE(window && window->activeInHierarchy()) << "did not open";
        for (engine::Button* b : hud) {
            if (b->transform().IsChildOf(window->transform())) continue;
            engine::Graphic* top = engine::EventSystem::Get().Raycast(CentreOf(b->gameObject()));
            EXPECT_TRUE(top && top->transform().IsChildOf(window->transform()))
                << b->gameObject().name() << " is still pressable";
        }
        window->SetActive(false);
        engine::Time::SetTimeScale(1);
        eng.StepFrames(2, kDt);
    }
}

// A keyboard player opens every HUD window with its key and closes each with Escape.
TEST_P(WorldWindows, EveryWindowOpensWithItsKeyAndEscapeClosesIt) {
    struct Case {
        engine::KeyCode key;
        const char* window;
    };
    const Case cases[] = {{engine::KeyCode::Escape, "PauseScreen"},  {engine::KeyCode::U, "UpgradesPanel"},
                          {engine::KeyCode::T, "AchievementsPanel"}, {engine::KeyCode::H, "FamilyPanel"},
                          {engine::KeyCode::L, "CustomizationMenu"}, {engine::KeyCode::M, "MapWindow"}};
    auto tap = [this](engine::KeyCode key) {
        engine::Input::SetKey(key, true);
        eng.StepFrames(1, kDt);
        engine::Input::SetKey(key, false);
        eng.StepFrames(2, kDt);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        tap(c.key);
        engine::GameObject* window = eng.Find(c.window);
        ASSERT_TRUE(window && window->activeInHierarchy()) << "it did not open";
        eng.StepFrames(90, kDt);  // windows that pop in take their keys once they are there
        tap(engine::KeyCode::Escape);
        EXPECT_FALSE(window->activeInHierarchy()) << "Escape did not close it";
        engine::Time::SetTimeScale(1);
    }
}

// A controller has no button left for the family screen and the achievements: the pause
// screen's focus ring reaches a button for each, which resumes and opens the window.
TEST_P(WorldWindows, ThePauseScreenLeadsToTheFamilyScreenAndTheAchievements) {
    for (auto [from, window] : {std::pair{"PauseFamilyButton", "FamilyPanel"},
                                std::pair{"PauseAchievementsButton", "AchievementsPanel"}}) {
        SCOPED_TRACE(window);
        engine::Input::SetKey(engine::KeyCode::Escape, true);
        eng.StepFrames(1, kDt);
        engine::Input::SetKey(engine::KeyCode::Escape, false);
        eng.StepFrames(2, kDt);
        engine::GameObject* pause = eng.Find("PauseScreen");
        ASSERT_TRUE(pause && pause->activeInHierarchy());
        const auto targets = engine::FocusNavigator::Targets(*pause->GetComponent<engine::FocusScope>());
        engine::GameObject* resume = eng.Find("PauseContinueButton");
        ASSERT_NE(resume, nullptr);
        const auto reached = test_support::FocusReachable(targets, *resume);
        engine::GameObject* button = eng.Find(from);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(reached.count(button)) << "the arrows do not reach it";
        button->GetComponent<engine::Button>()->onClick.Invoke();
        eng.StepFrames(2, kDt);
        EXPECT_FALSE(pause->activeInHierarchy());
        engine::GameObject* opened = eng.Find(window);
        ASSERT_TRUE(opened && opened->activeInHierarchy()) << "it did not open";
        opened->SetActive(false);
        engine::Time::SetTimeScale(1);
        eng.StepFrames(2, kDt);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, WorldWindows, ::testing::Values(3u, 8u));
