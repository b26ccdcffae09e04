#pragma once
// The small bar above an animal: its scaled part is as wide as the animal's share of health
// left, and it turns to the main camera while it is on screen. Sits on a child of the animal.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Fernwick::Game {

class AnimalBotBase;

class HealthBar : public engine::Component {
public:
    engine::Transform* pivotTransform = nullptr;  // the part that is scaled (scene data)
    AnimalBotBase* animal = nullptr;
    bool lookOnCamera = false;
    engine::Transform* mainCameraTr = nullptr;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnBecameVisible() override { lookOnCamera = true; }
    void OnBecameInvisible() override { lookOnCamera = false; }

    void ChangeHealth();

private:
    engine::WeakRef<AnimalBotBase> animalRef_;
    engine::WeakRef<engine::GameObject> camera_;
};

} // namespace Fernwick::Game
