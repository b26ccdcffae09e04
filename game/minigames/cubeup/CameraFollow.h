#pragma once
// The board camera: keeps the cube at the height it had below the camera at the start,
// catching up over about 0.6 s.
#include "engine/core/Component.h"

namespace engine {
class Transform;
}

namespace Fernwick::Data::Levels::CubeUp {

class CameraFollow : public engine::Component {
public:
    static constexpr float CATCH_UP_SECONDS = 0.6f;

    engine::Transform* cubePlayerPos = nullptr;
    float distance = 0;

    void Setup();
    void Update() override;
};

} // namespace Fernwick::Data::Levels::CubeUp
