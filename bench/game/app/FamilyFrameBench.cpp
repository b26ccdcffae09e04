#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "game/core/GameState.h"
#include "game/core/Player.h"
#include "game/data/GameData.h"
#include "game/data/SaveData.h"
#include "game/scenes/GameRegistry.h"
#include "game/skills/SkillData.h"

// What the family costs a headless world frame: the world scene with the deer walking a wide
// circle, followed by the saved mate and babies — none (arg 0) or four followers (arg 4: the
// mate and three babies). The family's share is the difference between the two.
static void BM_WorldFrameWithFamily(benchmark::State& state) {
    using Fernwick::Skills::SkillData;
    const int followers = int(state.range(0));
    engine::Log::SetConsoleEnabled(false);
    auto dir = std::filesystem::temp_directory_path() / ("fernwick_family_bench_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    engine::Platform::SetDataDirOverride(dir.string());
    if (followers > 0) {
        engine::Engine writer;
        auto* root = writer.CreateGameObject("GameData")->AddComponent<Fernwick::Data::GameData>();
        auto add = [&](const char* name, SkillData::CharType type, SkillData::Gender g) {
            root->skillData->characters.Add(std::make_shared<SkillData::CharacterSkills>(name, type, g));
        };
        add("Mate", SkillData::CharType::Consort, SkillData::Gender::Female);
        const char* babies[] = {"A", "B", "C", "D"};
        for (int i = 0; i + 1 < followers && i < 4; ++i) add(babies[i], SkillData::CharType::Baby, SkillData::Gender::Male);
        root->saveData->Save();
    }
    {
        engine::Engine eng(engine::EngineConfig{.seed = 1});
        Fernwick::Game::RegisterGame(eng);
        eng.LoadSceneNow("game");
        for (int i = 0; i < 600; ++i) eng.Step(1 / 60.f);
        engine::Transform& deer = Fernwick::Game::GameState::instance->player->transform();
        const engine::Vec3 centre = deer.position() - engine::Vec3(20, 0, 0);
        float angle = 0;
        for (auto _ : state) {
            // 20 m round at 3 m/s: the followers keep asking for paths.
            angle += 3.0f / 20.0f / 60.0f;
            deer.SetPosition(centre + engine::Vec3(20 * std::cos(angle), 0, 20 * std::sin(angle)));
            eng.Step(1 / 60.f);
        }
        eng.Shutdown();
    }
    engine::Platform::SetDataDirOverride("");
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_WorldFrameWithFamily)->Arg(0)->Arg(4)->Unit(benchmark::kMicrosecond)->MinTime(3);
