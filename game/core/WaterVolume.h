#pragma once
// A body of water the animals swim in: a horizontal area (centred on the object) and the
// height of its surface.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Fernwick::Game {

class WaterVolume : public engine::Component {
public:
    engine::Vec2 size{10, 10};  // x and z extent, metres
    float surfaceHeight = 0;    // world y of the surface

    bool Contains(const engine::Vec3& p) const;
    // The surface above p, when p lies within any enabled volume.
    static bool SurfaceAt(const engine::Vec3& p, float& surface);

    void OnEnable() override;
    void OnDisable() override;

private:
    static std::vector<WaterVolume*>& All();
};

} // namespace Fernwick::Game
