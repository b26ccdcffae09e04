/*
 * Looks the camera up by tag on each call and keeps no pointer between calls.
 */
#include "game/core/CameraUtil.h"

#include "engine/core/Engine.h"

namespace Fernwick::Game {

engine::Transform* MainCameraTransform() {
    auto* go = engine::Engine::Current().FindWithTag("MainCamera");
    return go ? &go->transform() : nullptr;
}

} // namespace Fernwick::Game
