#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/scenes/GameRegistry.h"
#include "game/scenes/WorldBuilder.h"

namespace {
// Clicks a widget the way a pointer would: at the centre of its rectangle on screen.
bool ClickWidget(engine::Engine& eng, const char* name) {
    engine::GameObject* go = eng.Find(name);
    if (!go) return false;
    auto* rt = go->GetComponent<engine::RectTransform>();
    engine::Rect r = rt->screenRect();
    engine::EventSystem::Get().ClickAt({r.x + r.width / 2, r.y + r.height / 2});
    return true;
}
} // namespace

TEST(MenuScene, PlayShowsTheLoadingScreenAndOpensTheWorld) {
    engine::Engine eng;
    engine::LogCapture log;
    Fernwick::Game::CurrentWorldOptions().visuals = false;
    Fernwick::Game::RegisterGame(eng);
    eng.LoadSceneNow("menu");
    eng.StepFrames(2, 1 / 60.f);
    auto* title = eng.Find("Title")->GetComponent<engine::Text>();
    EXPECT_EQ(title->text, "Fernwick") << "texts come from the language table";

    ASSERT_TRUE(ClickWidget(eng, "SettingsButton"));
    eng.Step(1 / 60.f);
    EXPECT_NE(eng.Find("SettingsPanel"), nullptr);
    ASSERT_TRUE(ClickWidget(eng, "CloseSettings"));
    eng.Step(1 / 60.f);
    EXPECT_EQ(eng.Find("SettingsPanel"), nullptr);

    ASSERT_TRUE(ClickWidget(eng, "PlayButton"));
    eng.Step(1 / 60.f);
    EXPECT_NE(eng.Find("Loading"), nullptr) << "the loading screen shows while the world loads";
    ASSERT_TRUE(eng.StepUntil([&] { return eng.ActiveScene() && eng.ActiveScene()->name() == "game"; }, 10, 1 / 60.f));
    eng.StepFrames(3, 1 / 60.f);
    EXPECT_NE(eng.Find("MainCanvas"), nullptr);
    EXPECT_NE(eng.Find("MobileSingleStickControl"), nullptr);
    EXPECT_EQ(eng.Find("Loading"), nullptr) << "it went away with the menu";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    Fernwick::Game::CurrentWorldOptions().visuals = true;
}
