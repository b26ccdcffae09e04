#pragma once
// Cooldown on scaled time: Ready once `cooldown` seconds have passed since the last reset.
#include "engine/core/Component.h"

namespace Fernwick::Utils {

class Timer : public engine::Component {
public:
    float curTime = 0;
    float cooldown = 0;

    float Cooldown() const { return cooldown; }
    // Assigning restarts the wait.
    void SetCooldown(float value) {
        cooldown = value;
        curTime = 0;
    }
    bool Ready() const { return curTime >= cooldown; }
    void Reset() { curTime = 0; }

    void Awake() override { curTime = 0; }
    void Update() override;
};

} // namespace Fernwick::Utils
