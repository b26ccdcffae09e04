/*
 * Picks a dry spot near the house, builds a small piece of the world around it, stands the deer
 * there and sets the camera circling it. BuildMenuBackdrop does this once; from then on MenuOrbit
 * advances its angle in LateUpdate and lets Place work out the camera from the obstacles and the
 * land. The ground built for the picture is shared with the orbit, which reads heights from it.
 */
#include "game/scenes/MenuBackdrop.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/ModelKit.h"
#include "engine/render/RenderSettings.h"
#include "game/art/CreatureBuilder.h"
#include "game/core/Layers.h"
#include "game/customization/PlayerCustomization.h"
#include "game/scenes/GroundSurface.h"
#include "game/scenes/HomeScene.h"
#include "game/scenes/WorldBuilder.h"
#include "game/world/WorldLayout.h"

namespace Fernwick::Game {

using engine::Vec3;
namespace math = engine::math;

void MenuOrbit::SetAngle(float degrees) {
    // 350 becomes -10, and a value that is not finite becomes 0. The negative reach_ below makes
    // Place take the free distance at once rather than ease to it.
    angle_ = std::isfinite(degrees) ? std::remainder(degrees, 360.0f) : 0.0f;
    reach_ = -1;
    Place(0);
}

void MenuOrbit::LateUpdate() {
    float dt = engine::Time::unscaledDeltaTime();
    // A long hitch (a window dragged) would jump the picture: it only turns on.
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    dt = std::min(dt, 0.1f);
    angle_ = std::remainder(angle_ + degreesPerSecond * dt, 360.0f);
    Place(dt);
}

void MenuOrbit::Place(float dt) {
    const float a = angle_ * math::kDeg2Rad;
    const Vec3 look = centre + Vec3(0, lookHeight, 0);
    const Vec3 out(std::sin(a) * radius, height - lookHeight, std::cos(a) * radius);
    // A share of the full arm, which is about 7.69 long with the default sizes. A hit at 5 allows
    // (5 - 0.6) / 7.69, about 0.57; it never goes under 0.3, however near the obstacle.
    float allowed = 1;
    engine::RaycastHit hit;
    if (blockMask && engine::Physics::SphereCast(look, 0.4f, glm::normalize(out), hit, glm::length(out), blockMask,
                                                 engine::QueryTriggerInteraction::Ignore))
        allowed = std::max(0.3f, (hit.distance - 0.6f) / glm::length(out));
    reach_ = reach_ < 0 || dt <= 0 ? allowed : reach_ + (allowed - reach_) * (1 - std::exp(-3 * dt));
    // In front of a wall at once; back out slowly.
    reach_ = std::min(reach_, allowed);
    Vec3 p = look + out * reach_;
    if (ground) {
        p.y = std::max(p.y, ground->HeightAt(p.x, p.z) + groundClearance);
        // High enough that no fold of the land between hides the deer's legs.
        const Vec3 legs = centre + Vec3(0, 0.4f, 0);
        // The sight line from legs to camera has the height legs.y + (p.y - legs.y) * t; solved
        // for p.y, this gives the camera height that clears the land by 0.15. Land 0.35 above the
        // legs at t = 0.25 asks for 0.5 / 0.25, so 2 above them. Starting at 0.15 keeps the
        // divisor away from zero.
        for (float t = 0.15f; t < 1.0f; t += 0.05f) {
            float x = legs.x + (p.x - legs.x) * t, z = legs.z + (p.z - legs.z) * t;
            p.y = std::max(p.y, legs.y + (ground->HeightAt(x, z) + 0.15f - legs.y) / t);
        }
    }
    transform().SetPosition(p);
    transform().LookAt(look);
    // LookAt sets the rotation anew each time, so the side turn has to follow it and does not add
    // up over frames.
    if (sideYaw != 0) transform().SetRotation(math::Euler(0, sideYaw, 0) * transform().rotation());
}

namespace {
// Distances are tried in order of preference, and at each one the turns closest to the door's
// direction come first; the first dry candidate wins. Dry means that nine probes over a 5 by 5
// square all find no water and land more than 0.4 above its level. If no candidate passes, the
// player's start is used.
Vec3 DrySpotNear(const WorldLayout& layout, const Vec3& home, const Vec3& out) {
    const float baseYaw = std::atan2(out.x, out.z);
    // Far enough out that the camera's circle clears the house.
    for (float distance : {14.0f, 12.0f, 17.0f, 10.0f, 8.0f})
        for (float turn : {0.0f, 30.0f, -30.0f, 60.0f, -60.0f, 90.0f, -90.0f}) {
            const float a = baseYaw + turn * math::kDeg2Rad;
            const Vec3 p = home + Vec3(std::sin(a), 0, std::cos(a)) * distance;
            bool dry = true;
            for (float dx : {-2.5f, 0.0f, 2.5f})
                for (float dz : {-2.5f, 0.0f, 2.5f}) dry = dry && layout.WaterDepthAt(p.x + dx, p.z + dz) <= 0 &&
                                                              layout.HeightAt(p.x + dx, p.z + dz) > WorldLayout::kWaterLevel + 0.4f;
            if (dry) return p;
        }
    return layout.PlayerStart();
}
} // namespace

MenuBackdropParts BuildMenuBackdrop(engine::Engine& eng, engine::GameObject& camera, const WorldOptions& options) {
    MenuBackdropParts parts;
    engine::Engine::BuildScope scope(eng);
    const WorldLayout layout(options.seed);
    // The deer waits a few steps out from its door, facing the clearing, on dry ground (on
    // some seeds the water comes up to the house).
    const Vec3 home = layout.HomeEntrance();
    const Vec3 out = glm::normalize(HomeDoorOffset(kHomeYaw));
    const Vec3 spot = DrySpotNear(layout, home, out);

    WorldPatch patch{spot, 40};
    auto ground = std::make_shared<GroundSurface>(GroundSurface::Patch(layout, spot.x, spot.z, patch.cells));
    parts.root = eng.CreateGameObject("MenuBackdrop");
    engine::GameObject* groundMesh = ground->SpawnMesh(eng, WorldLayout::kWaterLevel, &parts.root->transform());
    const float extent = ground->spacing() * float(ground->samples() - 1);
    const Vec3 middle = ground->origin() + Vec3(extent / 2, 0, extent / 2);
    engine::ModelKit::Spawn(eng, "MenuWater", engine::ModelKit::Water(extent, 8), Vec3(middle.x, WorldLayout::kWaterLevel, middle.z),
                            engine::ModelKit::WaterMaterial(), &parts.root->transform())
        ->SetLayer(Layers::Water);
    WorldOptions scenery = options;
    scenery.visuals = true;
    MergePathsIntoGround(eng, ground->ChunkBatch(), *groundMesh, *BuildWorldScenery(eng, layout, scenery, &patch));

    parts.deer = eng.CreateGameObject("MenuDeer", &parts.root->transform());
    // The height is read from the built ground, because a candidate spot only carries the house's
    // own y.
    parts.deer->transform().SetPosition({spot.x, ground->HeightAt(spot.x, spot.z), spot.z});
    parts.deer->transform().SetRotation(math::Euler(0, std::atan2(out.x, out.z) * math::kRad2Deg, 0));
    engine::GameObject* model = Art::CreatureBuilder::Build(eng, Art::CreatureKind::Deer, "MenuDeerModel", &parts.deer->transform());
    parts.dresser = parts.deer->AddComponent<Menu::Customization::PlayerCustomization>();
    parts.dresser->FindParts(*model);

    // The land's edge melts into the haze before the camera could see it.
    const float reach = extent / 2 - 6;
    engine::RenderSettings::SetFogDistances(reach * 0.35f, reach);
    parts.orbit = camera.AddComponent<MenuOrbit>();
    parts.orbit->centre = parts.deer->transform().position();
    parts.orbit->ground = ground;
    parts.orbit->blockMask = Layers::ObstacleMask;
    // The deer in the right third, clear of the menu's column.
    parts.orbit->sideYaw = -20;
    // This comes last because SetAngle places the camera at once, using the centre, ground, mask
    // and side turn set above. The camera starts 35 degrees round from the way the deer faces.
    parts.orbit->SetAngle(std::atan2(out.x, out.z) * math::kRad2Deg + 35);
    return parts;
}

} // namespace Fernwick::Game
