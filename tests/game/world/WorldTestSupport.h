#pragma once
// A small headless world for the world-life tests: flat ground with a baked nav mesh, the hub,
// the data root (in a data folder of its own), the pool with the world's entries and the deer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavMeshSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Platform.h"
#include "game/core/GameState.h"
#include "game/core/Layers.h"
#include "game/core/Player.h"
#include "game/data/GameData.h"
#include "game/scenes/PlayerDeerBuilder.h"
#include "game/world/AnimalBot.h"
#include "game/world/BotController.h"
#include "game/world/FoodController.h"
#include "game/world/ObjectPoolManager.h"
#include "game/world/WorldContent.h"
#include "game/world/WorldTemplates.h"

#include "tests/support/TempDataDir.h"

namespace Fernwick::Game::test {

constexpr float kDt = 1.0f / 60.0f;

using TempDataFolder = test_support::TempDataDir;

// A ground box with its top at y = 0 on the ground layer, also the nav mesh's ground.
inline engine::GameObject* MakeGround(engine::Engine& eng, float size, int layer = Layers::Ground) {
    auto* g = eng.CreateGameObject("Ground");
    g->SetLayer(layer);
    g->transform().SetPosition({0, -0.5f, 0});
    g->AddComponent<engine::BoxCollider>()->SetSize({size, 1, size});
    auto* nav = g->AddComponent<engine::NavMeshSource>();
    nav->SetBox({0, 0, 0}, {size, 1, size});
    nav->area = layer;
    return g;
}

inline SpeciesDef TestWolf() {
    SpeciesDef s;
    s.name = "TestWolf";
    s.speed = 3;
    s.xp = 20;
    s.damage = 2;
    s.health = 8;
    s.attackRangeDist = 2.5f;
    s.pursueRangeDist = 18;
    s.soundOnGetHit = {"hurtMedium1"};
    s.soundOnDie = {"dieMedium"};
    s.poolMaximum = 4;
    return s;
}

inline WorldContent TestContent() {
    WorldContent c;
    c.species = {TestWolf()};
    c.plants = {PlantDef{"PlantFern", 1.2f, 6}};
    return c;
}

struct World : ::testing::Test {
    TempDataFolder dataFolder;
    engine::Engine eng;
    WorldContent content = TestContent();
    GameState* hub = nullptr;
    Data::GameData* data = nullptr;
    ObjectPoolManager* pool = nullptr;
    PlayerDeerParts deer;
    FoodController* food = nullptr;
    BotController* animals = nullptr;
    BotController* plants = nullptr;

    // bake: whether the nav mesh is baked (decision tests run without one so positions stay put).
    void Build(bool bake = true) {
        {
            engine::Engine::BuildScope scope(eng);
            data = eng.CreateGameObject("GameData")->AddComponent<Data::GameData>();
        }
        if (!data->skillData->GetPlayerStats())
            data->skillData->characters.Add(std::make_shared<Skills::SkillData::CharacterSkills>(
                "Player", Skills::SkillData::CharType::Player, Skills::SkillData::Gender::Male));
        MakeGround(eng, 200);
        if (bake) {
            auto& nav = eng.GetOrAddSystem<engine::NavMeshSystem>();
            nav.SetCacheFolder("");
            EXPECT_TRUE(nav.Bake());
        }
        RegisterWorldTemplates(eng, content);
        engine::Engine::BuildScope scope(eng);
        hub = eng.CreateGameObject("GameState")->AddComponent<GameState>();
        pool = eng.CreateGameObject(ObjectPoolManager::kPoolObjectName)->AddComponent<ObjectPoolManager>();
        AddWorldPoolEntries(*pool, content);
        deer = BuildPlayerDeer(eng, {0, 0, 0}, 0, /*withStats=*/false);
        hub->player = deer.player;
        food = eng.CreateGameObject("FoodController")->AddComponent<FoodController>();
        food->player = deer.player;
        hub->foodController = food;
        SpawnerSettings quiet;  // placing is driven by hand in most tests
        quiet.maxObjectCount = 0;
        quiet.spawnTime = 1000;
        quiet.botNames = {"TestWolf"};
        animals = BuildBotController(eng, quiet, "AnimalSpawner");
        quiet.botNames = {"PlantFern"};
        plants = BuildBotController(eng, quiet, "PlantSpawner");
    }
    void TearDown() override {}

    // An object of the pool placed at `at` as its spawner would place it.
    template <class T>
    T* Place(const std::string& name, const engine::Vec3& at, BotController* spawner) {
        auto* object = pool->Acquire(name, at, engine::math::Identity());
        if (!object) return nullptr;
        T* bot = object->GetComponent<T>();
        if (auto* agent = object->GetComponent<engine::NavMeshAgent>()) agent->Warp(at);
        bot->spawner = spawner;
        return bot;
    }
    void Steps(float seconds) { eng.StepFrames(int(seconds / kDt + 0.5f), kDt); }
};

} // namespace Fernwick::Game::test
