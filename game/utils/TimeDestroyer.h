#pragma once
// Destroys its object destroyTime seconds of game time after each enable; destroying the
// object earlier, or disabling it, cancels the wait.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Fernwick::Utils {

class TimeDestroyer : public engine::Component {
public:
    float destroyTime = 1;  // seconds of scaled time

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine DestroyLater();
    engine::RoutineHandle wait_;
};

} // namespace Fernwick::Utils
