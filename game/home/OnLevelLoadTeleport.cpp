#include "game/home/OnLevelLoadTeleport.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "game/core/FollowCamera.h"
#include "game/core/Player.h"

namespace Fernwick::Data::Home {
namespace {
// The camera jumps with the deer; a follow camera then sits behind it at once instead of
// flying across the world.
void MoveCamera(const engine::Vec3& to) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    cam->transform().SetPosition(to);
    if (auto* follow = cam->GetComponent<Game::FollowCamera>()) follow->Snap();
}
} // namespace

void OnLevelLoadTeleport::Start() {
    auto* player = engine::FindObjectOfType<Game::Player>();
    if (!player) {
        engine::Log::Error("OnLevelLoadTeleport: no Player in the scene; nobody to carry into \"" + sceneName + "\"");
        return;
    }
    plTransform = &player->transform();
    initialPlayerPos = plTransform->position();
    initialPlayerRot = plTransform->rotation();
    plTransform->SetPosition(transform().position());
    plTransform->SetRotation(transform().rotation());
    MoveCamera(transform().position());
}

void OnLevelLoadTeleport::TeleportBack() {
    if (leaving_) return;  // the exit zone may report the deer twice before the unload
    if (plTransform) {
        plTransform->SetPosition(initialPlayerPos);
        plTransform->SetRotation(initialPlayerRot);
        MoveCamera(plTransform->position());
    }
    leaving_ = true;
    StartRoutine(UnloadNextFrame());
}

engine::Routine OnLevelLoadTeleport::UnloadNextFrame() {
    co_await engine::NextFrame();
    engine::Engine::Current().UnloadSceneAsync(sceneName);
}

} // namespace Fernwick::Data::Home
