#pragma once
// Turns world content into engine templates (one per species and plant, named as the pool
// entries), pool entries and the scene's spawners and food controller.
#include <functional>
#include <string>

#include "game/world/WorldContent.h"

namespace engine {
class Engine;
class GameObject;
}
class ObjectPoolManager;

namespace Fernwick::Game {

class BotController;
class FoodController;
class GameState;
class PopupController;

// Where the scene assembly puts the visible model on a built object; nothing by default
// (headless runs and tests need none).
using AttachSpeciesModel = std::function<void(engine::GameObject& root, const SpeciesDef& species)>;
using AttachPlantModel = std::function<void(engine::GameObject& root, const PlantDef& plant)>;

// Registers the template of every species and plant (replacing earlier ones of that name).
void RegisterWorldTemplates(engine::Engine& engine, const WorldContent& content, AttachSpeciesModel attachModel = {},
                            AttachPlantModel attachPlantModel = {});
// Builds one animal / plant under root (what the templates do).
void BuildAnimalBot(engine::GameObject& root, const SpeciesDef& species);
void BuildPlant(engine::GameObject& root, const PlantDef& plant);
// The quest variant of the species' temperament (placed by a quest, no body left behind).
class AnimalBot;
AnimalBot* BuildQuestAnimalBot(engine::GameObject& root, const SpeciesDef& species);

// One pool entry per species and plant with its poolMaximum copies.
void AddWorldPoolEntries(ObjectPoolManager& pool, const WorldContent& content);

// A BotController object with these settings.
BotController* BuildBotController(engine::Engine& engine, const SpawnerSettings& settings, const std::string& objectName);

struct WorldLifeParts {
    BotController* forest = nullptr;
    BotController* village = nullptr;
    BotController* plants = nullptr;
    FoodController* food = nullptr;
};
// The forest, village and plant spawners (their animals' numbers shown by popup) and the food
// controller, handed to the hub when given.
WorldLifeParts BuildWorldLife(engine::Engine& engine, const WorldContent& content, GameState* hub,
                              PopupController* popup = nullptr);

} // namespace Fernwick::Game
