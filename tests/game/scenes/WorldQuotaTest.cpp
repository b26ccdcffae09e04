/*
 * Loads a generated world under different options and checks how many objects its spawners may
 * place. The fixture passes the options to a fresh world as a callback, and the tests read the
 * limits back from the live controllers and compare them with the loaded content's own quotas. A
 * second test overfills the navigation crowd and counts what is logged. Both run once per seed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMeshSystem.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/GameState.h"
#include "game/core/Layers.h"
#include "game/scenes/WorldContentSetup.h"
#include "game/world/BotController.h"
#include "game/world/ItemController.h"
#include "game/world/WorldContent.h"
#include "tests/game/SpawnerTopUp.h"
#include "tests/game/WorldSceneSupport.h"

using namespace Fernwick;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Unscaled quota from the loaded content, so expectations follow content edits. The id must name
// an existing spawner, since the result is dereferenced unchecked.
int Quota(const char* id) { return Game::LoadedWorldContent().FindSpawner(id)->maxObjectCount; }

class WorldQuota : public ::testing::TestWithParam<uint32_t> {
protected:
    std::unique_ptr<test::FreshWorld> Load(int scale, bool animals) {
        // Captures by value, so the callback holds its own copies of the two options.
        return std::make_unique<test::FreshWorld>(eng, GetParam(), [=] {
            Game::CurrentWorldOptions().quotaScale = scale;
            Game::CurrentWorldOptions().animals = animals;
        });
    }
    engine::Engine eng;
};

} // namespace

TEST_P(WorldQuota, ScaledWorldMultipliesEveryQuotaAndABareOnePlacesNoAnimals) {
    {
        auto world = Load(10, true);
        Game::GameState* hub = Game::GameState::instance;
        ASSERT_NE(hub, nullptr);
        EXPECT_EQ(hub->forestController->maxObjectCount, 10 * Quota("forest"));
        EXPECT_EQ(hub->villageController->maxObjectCount, 10 * Quota("village"));
        EXPECT_EQ(eng.Find("PlantSpawner")->GetComponent<Game::BotController>()->maxObjectCount, 10 * Quota("plants"));
        EXPECT_EQ(eng.FindObjectOfType<Game::ItemController>()->maxCount, 80);
        // The animals' triggers never meet the ground, one another or the pickups.
        for (int other : {Game::Layers::Ground, Game::Layers::Animal, Game::Layers::Pickup})
            EXPECT_TRUE(engine::Physics::World().GetIgnoreLayerCollision(Game::Layers::Animal, other)) << other;
    }
    // The first world has left its scope by now, so the two never coexist; the instance pointer
    // must be read again.
    auto bare = Load(1, false);
    Game::GameState* hub = Game::GameState::instance;
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->forestController->maxObjectCount, 0);
    EXPECT_EQ(hub->villageController->maxObjectCount, 0);
    EXPECT_EQ(eng.Find("PlantSpawner")->GetComponent<Game::BotController>()->maxObjectCount, Quota("plants"));
}

// More animals than the navigation crowd holds: the extra ones are logged and stand still, and
// the world plays on.
TEST_P(WorldQuota, AWorldFullerThanTheNavigationCrowdLogsAndPlaysOn) {
    auto world = Load(50, true);
    Game::GameState* hub = Game::GameState::instance;
    ASSERT_NE(hub, nullptr);
    // Starts before the top-ups, so messages logged while animals are placed count too.
    engine::LogCapture log;
    test::TopUp(*hub->forestController);
    test::TopUp(*hub->villageController);
    const int placed = hub->forestController->SpawnedCount() + hub->villageController->SpawnedCount();
    const int crowd = eng.GetSystem<engine::NavMeshSystem>()->settings().maxAgents;
    // Without this surplus no animal would be left out and the log checks below would prove
    // nothing.
    ASSERT_GT(placed, crowd);
    // 600 frames of 1/60 s make ten simulated seconds, so a message repeated per frame would pile
    // up.
    eng.StepFrames(600, kDt);
    ASSERT_NE(Game::GameState::instance, nullptr);
    int full = 0;
    for (auto& line : log.Lines())
        if (line.text.find("crowd is full") != std::string::npos) ++full;
    EXPECT_GT(full, 0);
    EXPECT_LE(full, placed) << "at most one line per animal left out";
}

INSTANTIATE_TEST_SUITE_P(Seeds, WorldQuota, ::testing::Values(7u, 12345u));
