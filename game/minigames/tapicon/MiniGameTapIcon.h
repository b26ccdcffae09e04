#pragma once
// Tap-icon: icons pop up at random in the field and vanish after a short life. Tapping
// targets scores, tapping a trap costs a life; enough targets in time wins, losing every
// life or running out of time loses.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/ui/Sprite.h"
#include "game/minigames/MiniGameLogic.h"

namespace engine {
class RectTransform;
}

namespace Fernwick::Data::Levels {

namespace MiniGames {
class IconObject;
}
class MiniGameTapIconUI;

class MiniGameTapIcon : public MiniGameLogic {
public:
    struct GameField {
        float xMin = 0, xMax = 0, yMin = 0, yMax = 0;
        float GetRandomX() const;
        float GetRandomY() const;
    };
    struct IconSettings {
        engine::Sprite sprite;
        engine::Color color = engine::Color::White();  // the tint of the shared sprite
        bool isTarget = false;
        float timeToLive = 2;
    };

    engine::RectTransform* gameCanvas = nullptr;
    MiniGameTapIconUI* minigameUI = nullptr;
    std::string iconPrefab;  // a template carrying an IconObject or a MovableIconObject
    engine::Vec2 iconSize{96, 96};  // the template's rect size, to keep icons inside the field
    std::vector<IconSettings> icons;
    float timeToSpawn = 0.5f;
    int needCorrectTargets = 50;
    int lifes = 3;
    float timeToFinish = 60;
    int maxObjectCount = 50;
    std::vector<engine::RectTransform*> correctImageEffects;
    std::vector<engine::RectTransform*> wrongImageEffects;

    std::vector<MiniGames::IconObject*> iconObjects;
    float currentTime = 0;
    int currentObjectCount = 0;
    GameField gameField;
    engine::Event<> CurrentTargetsChanged;

    int NeedCorrectTargets() const { return needCorrectTargets; }
    int Lifes() const { return lifes; }
    int CurrentCorrectTargets() const { return currentCorrectTargets; }
    int CurrentLifes() const { return currentLifes; }

    void Init() override;
    void StartMiniGame() override;

    engine::Vec3 GetRandomPos() const;
    void ReactCorrectTarget(MiniGames::IconObject* icon);
    void ReactWrongTarget(MiniGames::IconObject* icon);
    void DisposeOf(MiniGames::IconObject* icon);

private:
    void SetCurrentCorrectTargets(int value);
    void SetCurrentLifes(int value);
    void RefreshUI();
    bool IsLive(const MiniGames::IconObject* icon) const;
    engine::Routine Spawning();
    void AddNewIcon();
    void UseImageEffect(const MiniGames::IconObject& icon, const std::vector<engine::RectTransform*>& effects);

    int currentCorrectTargets = 0;
    int currentLifes = 0;
};

} // namespace Fernwick::Data::Levels
