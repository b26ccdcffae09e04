#pragma once
// Stop-the-lock: level n needs n hits of the needle on the dot; clearing level 10 wins. A
// miss costs one of maxLifes lives and restarts the level; the last life lost loses. Both
// results are reported a second after the deciding moment. The highest level reached is
// kept in the preferences ("MAX_LEVEL").
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/minigames/stoplock/LockGameHelper.h"

namespace engine {
class RectTransform;
class Text;
class Transform;
}

namespace Fernwick::Data::Levels::StopTheLock {

class MiniGameStopTheLockUI;

class GameManager : public LockGameHelper {
public:
    static constexpr int LAST_LEVEL = 10;
    static constexpr const char* MAX_LEVEL_KEY = "MAX_LEVEL";
    static constexpr float RESULT_DELAY = 1;       // seconds from the deciding moment
    static constexpr float MISS_PAUSE = 0.35f;     // the shake before a life goes
    static constexpr float SHAKE_INTENSITY = 0.15f;
    static constexpr float SHACKLE_ANGLE = -30;    // degrees, when a level is cleared
    static constexpr float SHACKLE_SECONDS = 0.5f;
    static constexpr float CLEARED_PAUSE = 0.2f;

    MiniGameStopTheLockUI* ui = nullptr;
    bool isGameOver = false;
    int maxLifes = 3;
    int currentLifes = 0;
    engine::Text* levelCenterScreen = nullptr;
    engine::Text* levelTopScreen = nullptr;
    engine::RectTransform* theGame = nullptr;
    engine::RectTransform* lockRect = nullptr;
    bool gameIsStarted = false;
    int currentLevel = 1;
    int numTotalOfMove = 0;

    bool isSuccess() const { return numTotalOfMove <= 0; }

    void StartMiniGame() override;

    // Called by the needle.
    void MoveDone();
    void GameOver();
    void LevelCleared();

private:
    void SetNewGame();
    engine::Routine StartNewLevel();
    engine::Routine ClearedAnimation();
    engine::Routine Miss();
    engine::Routine ReportLater(bool won);
    void SetShackle(float degrees);
    // Stops a shake and puts the panel back where it rests.
    void SettlePanel();

    engine::RoutineHandle shake_;
    engine::Vec3 panelRest_{0};
    engine::Quat panelRestRotation_{1, 0, 0, 0};
    bool reported_ = false;
};

} // namespace Fernwick::Data::Levels::StopTheLock
