// Saving and loading a full game: seven sections, a full family (player, mate, four babies),
// every item bought and 50 achievements claimed.
// Targets: a save holds up the frame under 0.5 ms (the writer thread does the disk work); a
// whole save reaches the disk, and a load reads it, under 2 ms each; the file under 8 KB.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/data/GameData.h"
#include "game/data/SaveData.h"
#include "tests/game/data/SaveTestSupport.h"

namespace {

using namespace Fernwick::Data;
using Fernwick::Skills::SkillData;

void FillProgress(GameData& d) {
    d.moneyData->SetMoney(54321);
    d.skillData->GetPlayerStats()->AddXp(20000);
    d.skillData->characters.Add(
        std::make_shared<SkillData::CharacterSkills>("Faline", SkillData::CharType::Consort, SkillData::Gender::Female));
    d.skillData->characters.Add(
        std::make_shared<SkillData::CharacterSkills>("Bambi", SkillData::CharType::Baby, SkillData::Gender::Male));
    d.skillData->characters.Add(
        std::make_shared<SkillData::CharacterSkills>("Gobo", SkillData::CharType::Baby, SkillData::Gender::Female));
    d.skillData->characters.Add(
        std::make_shared<SkillData::CharacterSkills>("Ronno", SkillData::CharType::Baby, SkillData::Gender::Male));
    d.skillData->characters.Add(
        std::make_shared<SkillData::CharacterSkills>("Mena", SkillData::CharType::Baby, SkillData::Gender::Female));
    auto& c = *d.customiztionData;
    for (auto* list : {&c.magic, &c.hats, &c.spots, &c.antlers})
        for (auto& item : *list) item.bought = true;
    for (auto& skin : c.skins) skin.bought = skin.babyBought = true;
    for (auto& u : d.upgradeData->elements) u.SetCurrentUpgradeLevel(u.MaxUpgradeLevel());
    for (auto& i : d.homeData->improvements) i.bought = true;
    for (auto& a : d.achievementData->achievements) {
        a->achievementVal = 1'000'000;
        a->completed = a->acquired = true;
    }
}

struct FullGame {
    test::TempDataDir dir;
    engine::Engine eng;
    GameData* root;
    FullGame() {
        engine::Log::SetConsoleEnabled(false);
        test::ContentSizes sizes;
        sizes.achievements = 50;
        root = test::CreateDataRoot(eng, sizes);
        FillProgress(*root);
        test::SaveNow(*root->saveData);
    }
    ~FullGame() { engine::Log::SetConsoleEnabled(true); }
};

// What the frame that saves pays: serialising and handing the bytes over.
void BM_FrameBlockedBySave(benchmark::State& state) {
    FullGame game;
    for (auto _ : state) {
        benchmark::DoNotOptimize(game.root->saveData->Save());
        state.PauseTiming();
        game.root->saveData->WaitForSave();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FrameBlockedBySave)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Until the save is on the disk (written, flushed, renamed).
void BM_SaveFullGame(benchmark::State& state) {
    FullGame game;
    for (auto _ : state) benchmark::DoNotOptimize(test::SaveNow(*game.root->saveData));
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(game.dir.SaveFile()));
}
BENCHMARK(BM_SaveFullGame)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_LoadFullGame(benchmark::State& state) {
    FullGame game;
    for (auto _ : state) game.root->saveData->Load();
    state.counters["characters"] = game.root->skillData->characters.Count();
}
BENCHMARK(BM_LoadFullGame)->Unit(benchmark::kMicrosecond);

} // namespace
