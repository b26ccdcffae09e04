// One engine frame of a running mini-game, headless: the game's canvas, its rules and its
// pieces in steady play (icons coming and going, fruit falling, cards face down), with the
// limits raised so no result ends the run. The target is under 0.2 ms a frame.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/minigames/MiniGameCanvas.h"
#include "game/minigames/MiniGameController.h"
#include "game/minigames/MiniGameTemplates.h"
#include "game/minigames/catchitems/MiniGameCatchItems.h"
#include "game/minigames/memory/MemoryControlllerEasy.h"
#include "game/minigames/tapicon/MiniGameTapIcon.h"

using namespace Fernwick::Data::Levels;

namespace {

constexpr float kDt = 1.0f / 60.0f;

void NeverEnds(MiniGameLogic* logic) {
    if (auto* tap = dynamic_cast<MiniGameTapIcon*>(logic)) {
        tap->timeToFinish = 1e6f;
        tap->needCorrectTargets = 1 << 30;
    } else if (auto* fruit = dynamic_cast<MiniGameCatchItems::MiniGameCatchItems*>(logic)) {
        fruit->timeToFinish = 1e6f;
        fruit->needCorrectTargets = 1 << 30;
    } else if (auto* cards = dynamic_cast<MemoryGame::MemoryControlllerEasy*>(logic)) {
        cards->timeToFinish = 1e6f;
    }
}

void MiniGameFrame(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    const std::string name = MiniGameTemplateList()[size_t(state.range(0))];
    engine::Engine eng;
    RegisterMiniGameTemplates(eng);
    engine::GameObject* root = eng.Instantiate(name);
    auto* controller = root->GetComponent<MiniGameController>();
    NeverEnds(controller->miniGameLogic);
    eng.StepFrames(20, kDt);
    controller->tutorialGameobjectButton->onClick.Invoke();
    // Past the countdown and well into play, so live pieces are at their steady count.
    eng.StepFrames(int(12 / kDt), kDt);
    for (auto _ : state) eng.Step(kDt);
    state.SetLabel(name);
}

} // namespace

BENCHMARK(MiniGameFrame)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);
