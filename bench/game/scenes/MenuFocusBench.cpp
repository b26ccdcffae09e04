#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/FocusNavigator.h"
#include "game/ads/HouseAdNetwork.h"
#include "game/scenes/GameRegistry.h"
#include "game/scenes/WorldBuilder.h"

// One frame of the main menu, headless, with the focus ring shown and held on a button
// (arg 1) or with the menu's focus scope off (arg 0): what the arrows' focus costs a frame.
// Target: the ring adds well under a tenth of a millisecond.
static void BM_MainMenuFrameWithFocus(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const auto data = std::filesystem::temp_directory_path() / "fernwick-bench-focus";
    std::filesystem::create_directories(data);
    engine::Platform::SetDataDirOverride(data.string());
    engine::PlayerPrefs::SetString(Fernwick::Ad::HouseAdNetwork::ConsentPreferenceKey, "nonPersonalized");
    Fernwick::Game::CurrentWorldOptions().visuals = false;
    engine::Engine eng;
    Fernwick::Game::RegisterGame(eng);
    eng.LoadSceneNow("menu");
    eng.StepFrames(3, 1 / 60.f);
    auto* scope = eng.Find("MenuCanvas")->GetComponent<engine::FocusScope>();
    scope->SetEnabled(state.range(0) != 0);
    engine::Input::SetKey(engine::KeyCode::DownArrow, true);  // shows the ring
    eng.Step(1 / 60.f);
    engine::Input::SetKey(engine::KeyCode::DownArrow, false);
    for (auto _ : state) eng.Step(1 / 60.f);
    engine::Platform::SetDataDirOverride("");
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_MainMenuFrameWithFocus)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
