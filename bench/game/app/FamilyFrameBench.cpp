#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "game/data/GameData.h"
#include "game/data/SaveData.h"
#include "game/scenes/GameRegistry.h"
#include "game/skills/SkillData.h"

// What the family costs a headless world frame: the world scene with the deer standing still,
// with no family (arg 0) or with a saved mate and four babies following it (arg 1).
static void BM_WorldFrameWithFamily(benchmark::State& state) {
    using Fernwick::Skills::SkillData;
    engine::Log::SetConsoleEnabled(false);
    auto dir = std::filesystem::temp_directory_path() / ("fernwick_family_bench_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    engine::Platform::SetDataDirOverride(dir.string());
    if (state.range(0) == 1) {
        engine::Engine writer;
        auto* root = writer.CreateGameObject("GameData")->AddComponent<Fernwick::Data::GameData>();
        auto add = [&](const char* name, SkillData::CharType type, SkillData::Gender g) {
            root->skillData->characters.Add(std::make_shared<SkillData::CharacterSkills>(name, type, g));
        };
        add("Mate", SkillData::CharType::Consort, SkillData::Gender::Female);
        for (const char* baby : {"A", "B", "C", "D"}) add(baby, SkillData::CharType::Baby, SkillData::Gender::Male);
        root->saveData->Save();
    }
    {
        engine::Engine eng(engine::EngineConfig{.seed = 1});
        Fernwick::Game::RegisterGame(eng);
        eng.LoadSceneNow("game");
        for (int i = 0; i < 600; ++i) eng.Step(1 / 60.f);
        for (auto _ : state) eng.Step(1 / 60.f);
        eng.Shutdown();
    }
    engine::Platform::SetDataDirOverride("");
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_WorldFrameWithFamily)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(3);
