#pragma once
// Places the saved family beside the deer when a world scene starts — the mate 2 m to the
// world's +x side, each baby 1 to 4 m to its −x side — and each new baby when it is made.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/skills/SkillData.h"

namespace engine {
class GameObject;
class Transform;
}
namespace Fernwick::Game {
class LevelDependentSpawner;
}

namespace Fernwick::Family {

class FamilySpawner : public engine::Component {
public:
    static constexpr const char* CONSORT = "Consort";
    static constexpr const char* BABY = "Baby";
    static constexpr float CONSORT_OFFSET = 2;  // m along world +x
    static constexpr float BABY_MIN_OFFSET = 1;  // m along world −x
    static constexpr float BABY_MAX_OFFSET = 4;

    engine::Transform* player = nullptr;
    Skills::SkillData* skillData = nullptr;
    Game::LevelDependentSpawner* spawner = nullptr;

    // Places one baby beside the deer with its record applied; the placed body or null.
    engine::GameObject* SpawnBaby(const Skills::SkillData::CharacterPtr& babySkills);

    void Start() override;

private:
    bool TakeScene();
    engine::GameObject* Setup(engine::GameObject* body, const Skills::SkillData::CharacterPtr& record,
                              const char* what);
};

} // namespace Fernwick::Family
