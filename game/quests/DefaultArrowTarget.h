#pragma once
// The usual arrow target: its own transform, switched on and off by the quest components.
#include "engine/core/Component.h"
#include "game/quests/IArrowTarget.h"

namespace Fernwick::Data::Levels {

class DefaultArrowTarget : public engine::Component, public IArrowTarget {
public:
    bool isActive = true;
    float distanceDrawArrow = 7;

    engine::Transform& GetTransform() override { return transform(); }
    bool IsActive() const override { return isActive; }
    void SetIsActive(bool value) override { isActive = value; }
    float DistDrawArrow() const override { return distanceDrawArrow; }
};

} // namespace Fernwick::Data::Levels
