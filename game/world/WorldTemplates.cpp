/*
 * Turns the content's species, plant and spawner values into live game objects.
 * RegisterWorldTemplates stores a builder for each species and plant under its name, and
 * AddWorldPoolEntries gives the pool entries that refer to templates by those same names, so both
 * need the same content. Ordinary and quest animals share one build path that differs in the bot
 * class and in whether a carcass is made. BuildWorldLife places the spawners and the food
 * controller, then links some of them to the hub if there is one.
 */
#include "game/world/WorldTemplates.h"

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/GameState.h"
#include "game/core/HealthBar.h"
#include "game/core/Layers.h"
#include "game/utils/Timer.h"
#include "game/world/AnimalBot.h"
#include "game/world/AnimalBotCoward.h"
#include "game/world/AnimalBotPeasful.h"
#include "game/world/AnimalBotQuest.h"
#include "game/world/Destroyer.h"
#include "game/world/BotController.h"
#include "game/world/Eatable.h"
#include "game/world/EatableBot.h"
#include "game/world/FoodController.h"
#include "game/world/ObjectPoolManager.h"

namespace Fernwick::Game {
namespace {
// The sphere stays centred on the object's origin unless the caller moves it through the returned
// pointer.
engine::SphereCollider* AddTriggerSphere(engine::GameObject& o, float radius) {
    auto* zone = o.AddComponent<engine::SphereCollider>();
    zone->SetTrigger(true);
    zone->SetRadius(radius);
    return zone;
}
} // namespace

namespace {
// Adds exactly one bot component. Any kind other than "coward" or "peaceful", even a misspelt one,
// gets the aggressive bot. The base pointer lets BuildAnimal fill in the shared fields without
// knowing which class was picked.
AnimalBot* AddTemperament(engine::GameObject& root, const std::string& kind, bool quest) {
    if (kind == "coward") return quest ? root.AddComponent<AnimalBotCowardQuest>() : root.AddComponent<AnimalBotCoward>();
    if (kind == "peaceful")
        return quest ? root.AddComponent<AnimalBotPeasfulQuest>() : root.AddComponent<AnimalBotPeasful>();
    return quest ? root.AddComponent<AnimalBotQuest>() : root.AddComponent<AnimalBot>();
}

AnimalBot* BuildAnimal(engine::GameObject& root, const SpeciesDef& s, bool quest) {
    engine::Engine& eng = root.engine();
    root.SetLayer(Layers::Animal);
    root.SetTag("Animal");
    // Kinematic: the agent moves the transform; the body lets the deer's triggers see it.
    auto* body = root.AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    auto* hitZone = AddTriggerSphere(root, s.bodyRadius);
    // Raised by its own radius so the sphere rests on the root's origin: with a radius of 0.5 it
    // reaches from 0 to 1 m up.
    hitZone->SetCenter({0, s.bodyRadius, 0});

    auto* agent = root.AddComponent<engine::NavMeshAgent>();
    agent->speed = s.speed;
    agent->radius = s.bodyRadius;
    // A body radius of 0.5 gives an agent 1.4 m tall.
    agent->height = 2 * s.bodyRadius + 0.4f;
    agent->areaMask = int(s.groundMask);  // nav areas are numbered after the ground layers
    agent->acceleration = 12;
    // Halt inside the biting range, in front of the deer, instead of running into it while
    // the bite cooldown is still running.
    agent->stoppingDistance = s.attackRangeDist * 0.7f;

    root.AddComponent<engine::Animator>(AnimalBot::DefaultController());
    root.AddComponent<Utils::Timer>();
    AnimalBot* bot = AddTemperament(root, s.kind, quest);
    bot->groundMask = s.groundMask;
    bot->waterMask = s.waterMask;
    bot->speed = s.speed;
    bot->soundOnGetHit = s.soundOnGetHit;
    bot->soundOnDie = s.soundOnDie;
    bot->xp = s.xp;
    bot->damage = s.damage;
    bot->health = s.health;
    bot->attackRangeDist = s.attackRangeDist;
    bot->pursueRangeDist = s.pursueRangeDist;

    // The default force is 0, so a species gets a ram only when its content asks for one.
    if (s.destroyerForce > 0) {
        // Ahead of the body, so props are knocked by what runs into them, not what passes.
        engine::GameObject* ram = eng.CreateGameObject("Ram", &root.transform());
        ram->SetLayer(Layers::Animal);
        // Not tagged "Destroyer": that tag breaks the deer's quest items, which animals must not.
        ram->SetTag("AnimalRam");
        // With a body radius of 0.5 the ram's centre is 0.5 m ahead and its radius is 0.4, so it
        // covers 0.1 to 0.9 m forward while the body ends at 0.5.
        ram->transform().SetLocalPosition({0, s.bodyRadius, s.bodyRadius});
        AddTriggerSphere(*ram, s.bodyRadius * 0.8f);
        ram->AddComponent<Destroyer>()->explosionForce = s.destroyerForce;
    }

    // Quest animals vanish when they die: no body to eat.
    if (!quest) {
        engine::GameObject* carcass = eng.CreateGameObject("Carcass", &root.transform());
        carcass->SetLayer(Layers::Animal);
        AddTriggerSphere(*carcass, s.carcassRadius);
        // Just one of the three bot pointers is set, and the tests below must follow the same
        // kinds as AddTemperament, with aggressive as the fallback in both.
        auto* eatable = carcass->AddComponent<EatableBot>();
        if (s.kind == "coward") eatable->cowBot = bot;
        else if (s.kind == "peaceful") eatable->peBot = bot;
        else eatable->anBot = bot;
    }

    engine::GameObject* bar = eng.CreateGameObject("HealthBar", &root.transform());
    // Scales with the body to stay above it: a radius of 0.5 puts the bar at 1.6 m.
    bar->transform().SetLocalPosition({0, 2 * s.bodyRadius + 0.6f, 0});
    engine::GameObject* pivot = eng.CreateGameObject("Pivot", &bar->transform());
    bar->AddComponent<HealthBar>()->pivotTransform = &pivot->transform();
    return bot;
}
} // namespace

void BuildAnimalBot(engine::GameObject& root, const SpeciesDef& s) { BuildAnimal(root, s, false); }

// Returns the bot so the caller can go on setting it up; RegisterWorldTemplates registers only the
// ordinary animals.
AnimalBot* BuildQuestAnimalBot(engine::GameObject& root, const SpeciesDef& s) { return BuildAnimal(root, s, true); }

void BuildPlant(engine::GameObject& root, const PlantDef& p) {
    root.SetLayer(Layers::Pickup);
    AddTriggerSphere(root, p.triggerRadius);
    root.AddComponent<Eatable>();
}

void RegisterWorldTemplates(engine::Engine& eng, const WorldContent& content, AttachSpeciesModel attachModel,
                            AttachPlantModel attachPlantModel) {
    // Each builder captures its own copy of the definition, so it can run after content is gone.
    // The model callback may be empty; otherwise it runs last, when the root already has its
    // components and children.
    for (const SpeciesDef& s : content.species)
        eng.RegisterTemplate(s.name, [s, attachModel](engine::GameObject& root) {
            BuildAnimalBot(root, s);
            if (attachModel) attachModel(root, s);
        });
    for (const PlantDef& p : content.plants)
        eng.RegisterTemplate(p.name, [p, attachPlantModel](engine::GameObject& root) {
            BuildPlant(root, p);
            if (attachPlantModel) attachPlantModel(root, p);
        });
}

void AddWorldPoolEntries(ObjectPoolManager& pool, const WorldContent& content) {
    // The name is passed twice, as pool entry and as template, so it must match the name
    // registered above.
    for (const SpeciesDef& s : content.species) pool.Add(s.name, s.name, s.poolMaximum);
    for (const PlantDef& p : content.plants) pool.Add(p.name, p.name, p.poolMaximum);
}

BotController* BuildBotController(engine::Engine& eng, const SpawnerSettings& s, const std::string& objectName) {
    // Lives until the return, so the settings below are all assigned while the scope is still
    // open.
    engine::Engine::BuildScope scope(eng);
    auto* c = eng.CreateGameObject(objectName)->AddComponent<BotController>();
    c->botNames = s.botNames;
    c->maxObjectCount = s.maxObjectCount;
    c->spawnTime = s.spawnTime;
    c->spawnMinRadius = s.spawnMinRadius;
    c->spawnMaxRadius = s.spawnMaxRadius;
    c->spawnDestroyRadius = s.spawnDestroyRadius;
    c->raycastMask = s.raycastMask;
    c->allowToSpawnMask = s.allowToSpawnMask;
    return c;
}

// Builds only the three spawner ids named below; other entries in the content are not placed here.
// A missing one is logged and leaves a null pointer in the returned parts, so callers must check
// before use.
WorldLifeParts BuildWorldLife(engine::Engine& eng, const WorldContent& content, GameState* hub,
                              PopupController* popup) {
    engine::Engine::BuildScope scope(eng);
    WorldLifeParts parts;
    auto build = [&](const char* id, const char* objectName) -> BotController* {
        const SpawnerSettings* s = content.FindSpawner(id);
        if (!s) {
            engine::Log::Warning(std::string("World content has no \"") + id + "\" spawner; none is placed");
            return nullptr;
        }
        BotController* c = BuildBotController(eng, *s, objectName);
        c->popup = popup;
        return c;
    };
    parts.forest = build("forest", "ForestSpawner");
    parts.village = build("village", "VillageSpawner");
    parts.plants = build("plants", "PlantSpawner");
    parts.food = eng.CreateGameObject("FoodController")->AddComponent<FoodController>();
    // The hub is optional. It receives the forest and village spawners, null if their settings
    // were missing, and the food controller; the plant spawner is reachable only through the
    // returned parts.
    if (hub) {
        hub->forestController = parts.forest;
        hub->villageController = parts.village;
        hub->foodController = parts.food;
    }
    return parts;
}

} // namespace Fernwick::Game
