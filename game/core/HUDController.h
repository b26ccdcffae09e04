#pragma once
// The in-level head-up display: coin and food counters, health, energy and experience
// bars, the level countdown — and the component that turns the deer's health reaching
// zero into the hub's death.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/skills/SkillData.h"

namespace engine {
class GameObject;
class Text;
class Image;
class RectTransform;
}
namespace Fernwick::Data {
class MoneyData;
}

namespace Fernwick::Game {

class Player;

class HUDController : public engine::Component {
public:
    // Counters flash to this colour and back when they change.
    static constexpr float FLASH_TIME = 0.3f;

    engine::RectTransform* xpBottomImageRectTransform = nullptr;
    engine::Text* levelTimerText = nullptr;
    // The dark strip behind the countdown, shown and hidden with it.
    engine::GameObject* levelTimerBack = nullptr;
    engine::Text* foodText = nullptr;
    engine::Text* coinsText = nullptr;
    engine::Image* healthImage = nullptr;
    engine::Image* energyImage = nullptr;
    Player* player = nullptr;
    engine::RoutineHandle timerCoroutine;

    // The player's skill record, taken on first read and kept; null (logged) without one.
    Skills::SkillData::CharacterPtr PlayerSkills();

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
    struct Flashing {
        engine::Color rest{1, 1, 1, 1};
        bool known = false;
    };
    engine::Routine LevelTimer(float remaining);
    // Green and back to the colour the text has at rest (a flash cut short by the next one
    // must not leave the text tinted).
    void Flash(engine::Text* text, Flashing& flashing);
    void SetTimerTextVisible(bool visible);
    static Data::MoneyData* Money();

    Skills::SkillData::CharacterPtr playerSkill;
    // What OnEnable subscribed to, so OnDisable removes exactly that.
    Data::MoneyData* subscribedMoney_ = nullptr;
    Skills::SkillData::CharacterPtr subscribedSkill_;
    engine::WeakRef<Player> subscribedPlayer_;
    Flashing coinsFlash_;
    Flashing foodFlash_;
    bool reportedNoSkills_ = false;
};

// Builds the HUD under a canvas object: counters "CoinsText" and "FoodText", bars
// "HealthBar", "EnergyBar" and "XpBar" (fills "HealthFill", "EnergyFill", "XpFill") and the
// countdown "LevelTimerText", all under "HUD", which carries the controller.
HUDController* BuildHud(engine::GameObject& canvas, Player* player);

} // namespace Fernwick::Game
