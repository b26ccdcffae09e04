#pragma once
// The spawner of the wild mate candidate and of the family: while the saved game has no
// consort, exactly one candidate (consortName) is kept near the deer; once a consort exists
// the quota is 0. Spawn and SpawnBaby place family members at a given spot.
#include <string>
#include <vector>

#include "game/world/Spawner.h"

namespace Fernwick::Skills {
class SkillData;
}

namespace Fernwick::Game {

class LevelDependentSpawner : public Spawner {
public:
    std::vector<std::string> botNames;  // set by ChangeBots
    Skills::SkillData* skillData = nullptr;
    std::string consortName = "Consort";

    // Recomputes the names and the quota from the characters list.
    void ChangeBots();

    void ReturnInPull(Bot* obj) override;
    void ReturnInPullAllBots() override;

    // Places name at position and counts it (no Spawned event); the placed object or null.
    using Spawner::Spawn;
    engine::GameObject* Spawn(const engine::Vec3& position, const std::string& name);
    // As Spawn, but never counted against the quota nor handed back by the far check.
    engine::GameObject* SpawnBaby(const engine::Vec3& position, const std::string& name);
    // Stops counting obj without releasing it (the candidate that became the mate).
    void RemoveFromSpawner(Bot* obj);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    const std::vector<std::string>& Names() const override { return botNames; }

private:
    // Follows the characters list; undone by OnDisable.
    void Listen();
    engine::GameObject* Place(const engine::Vec3& position, const std::string& name, bool counted);
    bool subscribed_ = false;
};

} // namespace Fernwick::Game
