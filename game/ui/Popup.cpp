/*
 * Runs one pooled text through its life: StartPopup places it and resets the clock, then Update
 * turns, moves and fades it and hands it back to its controller.
 */
#include "game/ui/Popup.h"

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/ui/PopupController.h"

namespace Fernwick::Game {

void Popup::Awake() {
    if (!popup) popup = &gameObject();
    if (!textMesh) textMesh = GetComponentInChildren<engine::TextMesh>(/*includeInactive=*/true);
}

void Popup::StartPopup(PopupController* owner, const engine::Vec3& position, const std::string& text,
                       const engine::Color& color, float time, float freezeTime) {
    controller = owner;
    if (!popup) popup = &gameObject();
    popup->SetActive(true);
    popup->transform().SetPosition(position);
    if (textMesh) {
        // Replaces the whole colour, including the alpha a previous use faded out.
        textMesh->color = TextColor(color);
        textMesh->text = text;
    }
    time_ = time;
    freezeTime_ = freezeTime;
    elapsed_ = 0;
    running_ = true;
}

// Copies the camera's rotation rather than aiming at its position, so the text stays parallel to
// the screen.
void Popup::FaceCamera() {
    engine::Transform* cam = mainCameraTransform;
    if (!cam && controller && controller->gameCamera) cam = &controller->gameCamera->transform();
    if (cam) popup->transform().SetRotation(cam->rotation());
}

void Popup::Update() {
    if (!running_ || !popup) return;
    // Tested before the clock advances: with time 1 and freezeTime 0.5, the release comes in the
    // first update that begins with elapsed_ at 1.5 or more.
    if (elapsed_ >= time_ + freezeTime_) {
        // Later updates do nothing until StartPopup runs again.
        running_ = false;
        if (controller) controller->Release(popup);
        return;
    }
    FaceCamera();
    float dt = engine::Time::deltaTime();
    elapsed_ += dt;
    if (elapsed_ > freezeTime_) {
        // World space keeps the rise vertical although the popup is tilted with the camera.
        popup->transform().Translate(engine::Vec3(0, speed * dt, 0), engine::Space::World);
        // A zero time means gone at once, not a division by zero.
        ApplyAlpha(time_ > 0 ? 1.0f - engine::math::Clamp01(elapsed_ / time_) : 0.0f);
    }
}

void Popup::ApplyAlpha(float alpha) {
    if (!textMesh) return;
    auto c = textMesh->color;
    c.a = alpha;
    textMesh->color = c;
}

} // namespace Fernwick::Game
