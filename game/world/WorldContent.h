#pragma once
// The world's creature, plant and spawner values as content gives them
// (content/world/species.json, plants.json, spawners.json). Loading checks every value;
// one that breaks a rule is logged with its file and field and replaced by a safe default,
// so a damaged file never stops the game.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "game/core/Layers.h"

namespace Fernwick::Game {

// One animal species (pool entry name = template name = the name killed animals report).
struct SpeciesDef {
    std::string name;
    std::string kind = "aggressive";  // temperament: "aggressive", "coward" or "peaceful"
    float speed = 2.5f;               // m/s walking
    int xp = 10;
    float damage = 1;
    float health = 10;
    float attackRangeDist = 2;
    float pursueRangeDist = 12;
    uint32_t groundMask = Layers::GroundMask;
    uint32_t waterMask = Layers::Bit(Layers::Water);
    std::vector<std::string> soundOnGetHit{"hurtMedium1"};
    std::vector<std::string> soundOnDie{"dieMedium"};
    float bodyRadius = 0.5f;     // m, body trigger and nav agent
    float carcassRadius = 1.5f;  // m, the trigger in which the body is food
    int poolMaximum = 8;         // copies kept in the pool
    float destroyerForce = 0;    // N·s; above 0 the animal knocks props it runs into
};

struct PlantDef {
    std::string name;
    float triggerRadius = 1.2f;  // m
    int poolMaximum = 10;
};

// One spawner's scene values.
struct SpawnerSettings {
    std::string id;  // "forest", "village", "plants", ...
    std::vector<std::string> botNames;
    int maxObjectCount = 5;
    float spawnTime = 5;
    float spawnMinRadius = 20;
    float spawnMaxRadius = 50;
    float spawnDestroyRadius = 80;
    uint32_t raycastMask = Layers::GroundAndWaterMask | Layers::ObstacleMask;
    uint32_t allowToSpawnMask = Layers::GroundMask;
};

class WorldContent {
public:
    static constexpr const char* SPECIES_FILE = "world/species.json";
    static constexpr const char* PLANTS_FILE = "world/plants.json";
    static constexpr const char* SPAWNERS_FILE = "world/spawners.json";

    std::vector<SpeciesDef> species;
    std::vector<PlantDef> plants;
    std::vector<SpawnerSettings> spawners;

    const SpeciesDef* FindSpecies(std::string_view name) const;
    const PlantDef* FindPlant(std::string_view name) const;
    const SpawnerSettings* FindSpawner(std::string_view id) const;

    // Reads the three files from the content folder. knownSounds: the sound names the sound
    // controller has (empty: names are not checked).
    static WorldContent Load(const std::unordered_set<std::string>& knownSounds = {});
    // From text; the file names only label the log lines. Spawners are checked against the
    // species and plants parsed here.
    static WorldContent Parse(std::string_view speciesJson, std::string_view plantsJson, std::string_view spawnersJson,
                              const std::unordered_set<std::string>& knownSounds = {},
                              std::string_view speciesFile = SPECIES_FILE, std::string_view plantsFile = PLANTS_FILE,
                              std::string_view spawnersFile = SPAWNERS_FILE);
    // The values the game falls back to when a file is missing or unreadable.
    static WorldContent Defaults();
    // The same content with every count multiplied by factor: spawner quotas and pool sizes
    // (for measuring how the world's cost grows). A negative factor is logged and taken as 1.
    WorldContent WithQuotasScaled(int factor) const;
    // The same content with no animals placed: spawners that draw a species place nothing.
    WorldContent WithoutAnimals() const;
    // The names in the synthesised sound recipes (content/sounds/sounds.json).
    static std::unordered_set<std::string> SoundNamesFromContent();
};

} // namespace Fernwick::Game
