#pragma once
// The reduced world of the quest tests with the family's part of the world scene built by the
// game's own builder: the pool with the family's templates (no models), the candidate spawner,
// the family controller and spawner, the make-family button and the level-up window.
#include <set>
#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/Animal.h"
#include "game/core/GameStateFinish.h"
#include "game/family/FamilyController.h"
#include "game/family/FamilySpawner.h"
#include "game/scenes/FamilySetup.h"
#include "game/world/LevelDependentSpawner.h"
#include "game/world/ObjectPoolManager.h"
#include "tests/game/quests/QuestTestSupport.h"

namespace Fernwick::FamilyTest {

using Skills::SkillData;
using CharType = SkillData::CharType;
using Gender = SkillData::Gender;

struct FamilyWorld : QuestTest::World {
    Game::FamilySceneParts family;

    // `before` runs on the data root after it loaded and before the family's part starts
    // (a saved family to place, for instance).
    template <class Before = void (*)(Data::GameData&)>
    explicit FamilyWorld(Before before = [](Data::GameData&) {}) {
        before(*root);
        {
            engine::Engine::BuildScope scope(eng);
            // The deer's body as the spawner's and the candidate's triggers see it.
            auto& deer = player->gameObject();
            auto* body = deer.AddComponent<engine::Rigidbody>();
            body->isKinematic = true;
            body->useGravity = false;
            deer.AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
            // There is no ground here: the deer stands where a test puts it.
            deer.GetComponent<Game::Animal>()->externalMovement = true;
            auto* pool = eng.CreateGameObject(ObjectPoolManager::kPoolObjectName)->AddComponent<ObjectPoolManager>();
            Game::RegisterFamilySceneTemplates(eng, false);
            family = Game::BuildWorldFamily(eng, *canvas, *pool, time, screens.winMenu->winMenu);
        }
        eng.Step(QuestTest::kFrame);
    }

    SkillData& Skills() const { return *root->skillData; }
    SkillData::CharacterPtr Me() const { return root->skillData->GetPlayerStats(); }
    int Count(CharType type) const { return int(root->skillData->GetCharsOfType(type).size()); }
    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& c : root->skillData->characters) names.insert(c->Name());
        return names;
    }
};

} // namespace Fernwick::FamilyTest
