#pragma once
// Shakes the board camera: a random offset inside a circle of shakeAmount metres each frame
// for the shake's duration; after a crash it then eases back sideways to where it began.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Fernwick::Data::Levels::CubeUp {

class GameManager;

class CameraShake : public engine::Component {
public:
    GameManager* gameManager = nullptr;
    float shakeTimer = -1;
    float shakeAmount = 0;
    engine::Vec3 defaultPos{0};

    void Setup();
    void ShakeCamera(float power, float duration);

    void LateUpdate() override;

private:
    engine::Vec3 lastOffset_{0};
};

} // namespace Fernwick::Data::Levels::CubeUp
