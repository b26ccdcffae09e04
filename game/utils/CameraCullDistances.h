#pragma once
// Per-camera view distances set at start: one cull distance per render layer (0 = the far
// plane), and the far plane itself by platform.
#include <vector>

#include "engine/core/Component.h"

namespace Fernwick::Utils {

class CameraCullDistances : public engine::Component {
public:
    std::vector<float> distances;  // metres, by layer; missing layers keep the far plane

    void Start() override;
};

class PlatformDependentCameraDistances : public engine::Component {
public:
    float mobileDistance = 120;
    float webDistance = 250;
    // This is the desktop build: the world's own view distance, which its fog is tuned to.
    float desktopDistance = 320;

    void Start() override;
};

} // namespace Fernwick::Utils
