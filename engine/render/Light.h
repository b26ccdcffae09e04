#pragma once
// A directional light (the sun). The first enabled one lights the world and casts shadows.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class LightType { Directional };
enum class LightShadows { None, Hard, Soft };

class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color{1.0f, 0.96f, 0.88f, 1};
    float intensity = 1.0f;
    LightShadows shadows = LightShadows::Soft;
    float shadowStrength = 0.75f;  // 0 = no darkening, 1 = shadowed parts get ambient only

    // Direction the light travels (its forward).
    Vec3 direction() const;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
