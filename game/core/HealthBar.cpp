/*
 * Rescales the bar on the animal's health event and copies the camera's rotation each frame while
 * visible. Weak references cover the animal or camera being destroyed before the bar.
 */
#include "game/core/HealthBar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/world/AnimalBotBase.h"

namespace Fernwick::Game {

void HealthBar::Start() {
    // The search begins at the parent, so a bar without one finds no animal.
    engine::Transform* parent = transform().parent();
    animal = parent ? parent->gameObject().GetComponentInParent<AnimalBotBase>() : nullptr;
    animalRef_ = animal;
    if (animal) animal->HealthChanged.AddListener(this, &HealthBar::ChangeHealth);
    else engine::Log::Warning(gameObject().name() + ": HealthBar found no animal above it");
    if (auto* cam = gameObject().engine().FindWithTag("MainCamera")) {
        camera_ = cam;
        mainCameraTr = &cam->transform();
    }
}

void HealthBar::ChangeHealth() {
    AnimalBotBase* a = animalRef_.Get();
    if (!a || !pivotTransform) return;
    const float max = a->MaxHealth();
    float share = max > 0 ? a->CurrHealth() / max : 0.0f;
    // Clamping would let NaN through, so it is caught first. Health 30 of 120 gives an x scale of
    // 0.25.
    if (!std::isfinite(share)) share = 0;
    pivotTransform->SetLocalScale(engine::Vec3(std::clamp(share, 0.0f, 1.0f), 1, 1));
}

void HealthBar::Update() {
    if (!lookOnCamera || !camera_) return;
    // Billboard: the bar's face points the way the camera looks.
    transform().SetRotation(camera_->transform().rotation());
}

void HealthBar::OnDestroy() {
    if (AnimalBotBase* a = animalRef_.Get()) a->HealthChanged.RemoveListener(this, &HealthBar::ChangeHealth);
}

} // namespace Fernwick::Game
