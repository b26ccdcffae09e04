#pragma once
// The in-level head-up display: coin and food counters, health, energy and experience
// bars, the level countdown — and the component that turns the deer's health reaching
// zero into the hub's death.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Text;
class Image;
class RectTransform;
}

namespace Fernwick::Game {

class Player;

class HUDController : public engine::Component {
public:
    engine::RectTransform* xpBottomImageRectTransform = nullptr;
    engine::Text* levelTimerText = nullptr;
    engine::Text* foodText = nullptr;
    engine::Text* coinsText = nullptr;
    engine::Image* healthImage = nullptr;
    engine::Image* energyImage = nullptr;
    Player* player = nullptr;
    engine::RoutineHandle timerCoroutine;

    void StartTimer(float time);
    void StopTimer();

    void ChangeCoinsText();
    void ChangeFoodText();
    void ChangeHealthBar();
    void ChangeEnergyBar();
    void ChangeXpBar();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    engine::Routine LevelTimer(float remaining);
    void Flash(engine::Text* text);
    void SetTimerTextVisible(bool visible);
    int xpSubscription_ = 0;
    int moneySubscription_ = 0;
    int foodSubscription_ = 0;
};

} // namespace Fernwick::Game
