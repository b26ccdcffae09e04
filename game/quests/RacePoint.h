#pragma once
// One gate of a race course: a trigger the deer runs through. Only the gate the deer must
// pass next is active, and the quest arrow points at it.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/quests/IArrowTarget.h"

namespace engine {
class Collider;
}

namespace Fernwick::Data::Levels {

class RaceQuest;

class RacePoint : public engine::Component, public IArrowTarget {
public:
    static constexpr const char* PLAYER_TAG = "Player";

    RaceQuest* raceQuest = nullptr;

    void Initialize(RaceQuest* quest) { raceQuest = quest; }
    void OnTriggerEnter(engine::Collider& other) override;

    engine::Transform& GetTransform() override { return transform(); }
    bool IsActive() const override { return gameObject().activeInHierarchy(); }
    void SetIsActive(bool) override {}
    float DistDrawArrow() const override { return 5; }
};

} // namespace Fernwick::Data::Levels
