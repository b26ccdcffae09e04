#pragma once
// An arrow target that is live exactly while its object is active in the hierarchy.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/quests/IArrowTarget.h"

namespace Fernwick::Data::Levels {

class ActiveArrowTarget : public engine::Component, public IArrowTarget {
public:
    float distanceDrawArrow = 7;

    engine::Transform& GetTransform() override { return transform(); }
    bool IsActive() const override { return gameObject().activeInHierarchy(); }
    void SetIsActive(bool) override {}
    float DistDrawArrow() const override { return distanceDrawArrow; }
};

} // namespace Fernwick::Data::Levels
