/*
 * Places the saved family around the player when the scene starts, and places a newborn when
 * asked. TakeScene gathers the player, the records and the spawner, and without all three Start
 * places nobody. Mate and babies both pass through Setup, which ties a pooled body to its record;
 * the family screen later finds the body through that tie.
 */
#include "game/family/FamilySpawner.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/core/GameState.h"
#include "game/core/Player.h"
#include "game/data/GameData.h"
#include "game/skills/SkillUpgrade.h"
#include "game/world/Bot.h"
#include "game/world/LevelDependentSpawner.h"

namespace Fernwick::Family {

using Skills::SkillData;

bool FamilySpawner::TakeScene() {
    // Links that are already set are kept and only the gaps are filled, so a call that failed can
    // be repeated later.
    if (!player)
        if (auto* hub = Game::GameState::instance; hub && hub->player) player = &hub->player->transform();
    if (!skillData)
        if (auto* root = Data::GameData::Instance()) skillData = root->skillData.get();
    if (!spawner) spawner = engine::Engine::Current().FindObjectOfType<Game::LevelDependentSpawner>();
    if (player && skillData && spawner) return true;
    engine::Log::Warning(std::string("Family spawner: no ") + (!player ? "player" : !skillData ? "skill data" : "level-dependent spawner") +
                         "; the family is not placed in this scene");
    return false;
}

void FamilySpawner::Start() {
    if (!TakeScene()) return;
    const engine::Vec3 at = player->position();
    // This test guards front(), which must not be called on an empty list.
    if (!skillData->HasNoCosort()) {
        auto mate = skillData->GetCharsOfType(SkillData::CharType::Consort).front();
        Setup(spawner->Spawn(at + engine::Vec3(CONSORT_OFFSET, 0, 0), CONSORT), mate, "mate");
    }
    for (const auto& baby : skillData->GetCharsOfType(SkillData::CharType::Baby)) SpawnBaby(baby);
}

engine::GameObject* FamilySpawner::SpawnBaby(const SkillData::CharacterPtr& babySkills) {
    // Looks the scene up itself when needed, so a baby can be placed even if Start has not
    // succeeded. A null result means no body was placed; the record is untouched.
    if (!babySkills || ((!spawner || !player) && !TakeScene())) return nullptr;
    const float d = engine::Random::Range(BABY_MIN_OFFSET, BABY_MAX_OFFSET);
    engine::GameObject* body = Setup(spawner->SpawnBaby(player->position() + engine::Vec3(-d, 0, 0), BABY), babySkills, "baby");
    if (body)
        if (auto* bot = body->GetComponent<Game::Bot>()) engine::Destroy(bot);
    return body;
}

engine::GameObject* FamilySpawner::Setup(engine::GameObject* body, const SkillData::CharacterPtr& record,
                                         const char* what) {
    if (!body) {
        engine::Log::Warning(std::string("Family spawner: the pool gave no body for the ") + what + " \"" +
                             (record ? record->Name() : std::string()) + "\"");
        return nullptr;
    }
    auto* upgrade = body->GetComponent<Skills::SkillUpgrade>();
    // A body from the pool may already carry the component, so it is reused and a second one is
    // added to none.
    if (!upgrade) upgrade = body->AddComponent<Skills::SkillUpgrade>();
    upgrade->Setup(record);
    return body;
}

} // namespace Fernwick::Family
