#pragma once
// One caught-or-missed item: lives for its spawner's objectLiveTime, then asks to go.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Fernwick::Data::Levels::MiniGameCatchItems {

class MiniGameSpawner;

class SpawnedObject : public engine::Component {
public:
    bool destroy = false;
    MiniGameSpawner* spawner = nullptr;

    void Init(MiniGameSpawner* owner);
    // Once: stops its life, marks itself and destroys its object.
    void Destroy();

    void OnDisable() override;

private:
    engine::Routine Life(float seconds);
    engine::RoutineHandle life_;
};

} // namespace Fernwick::Data::Levels::MiniGameCatchItems
