/*
 * Enabled volumes enter themselves in one shared list and leave it when disabled; SurfaceAt
 * searches that list.
 */
#include "game/core/WaterVolume.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace Fernwick::Game {

std::vector<WaterVolume*>& WaterVolume::All() {
    static std::vector<WaterVolume*> all;
    return all;
}

void WaterVolume::OnEnable() { All().push_back(this); }
void WaterVolume::OnDisable() { std::erase(All(), this); }

bool WaterVolume::Contains(const engine::Vec3& p) const {
    engine::Vec3 c = transform().position();
    // Height is ignored and size.y runs along z: a size of 10 reaches 5 from the centre, edge
    // included.
    return std::abs(p.x - c.x) <= size.x * 0.5f && std::abs(p.z - c.z) <= size.y * 0.5f;
}

// Where volumes overlap the highest surface wins; surface is left untouched when none contains p.
bool WaterVolume::SurfaceAt(const engine::Vec3& p, float& surface) {
    bool found = false;
    for (auto* w : All()) {
        if (w->Contains(p) && (!found || w->surfaceHeight > surface)) {
            surface = w->surfaceHeight;
            found = true;
        }
    }
    return found;
}

} // namespace Fernwick::Game
