#pragma once
// Runs one mini-game inside the world scene: hides the world at creation, shows the rules
// with a start button, plays the countdown, starts the logic, and on its first result
// brings the world back before telling the hub (Win or Lose).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}
namespace Fernwick::Game {
class Spawner;
}

namespace Fernwick::Data::Levels {

class MiniGameLogic;
class MiniGameStartAnimaton;

class MiniGameController : public engine::Component {
public:
    // How long the start button ignores taps after creation, seconds.
    static constexpr float BUTTON_GUARD_SECONDS = 0.2f;
    static constexpr const char* MAIN_CANVAS = "MainCanvas";
    static constexpr const char* JOYSTICK = "MobileSingleStickControl";

    MiniGameStartAnimaton* startAnimationPlayer = nullptr;
    engine::Text* countdownText = nullptr;
    MiniGameLogic* miniGameLogic = nullptr;
    engine::Button* tutorialGameobjectButton = nullptr;

    // Weak: the scene may be unloading around a mini-game that never finished.
    std::vector<engine::WeakRef<Game::Spawner>> spawners;
    std::vector<int> savedMaxBotCountForSpawners;
    engine::WeakRef<engine::GameObject> cameraObj;
    engine::WeakRef<engine::GameObject> mainCanvas;
    std::vector<engine::WeakRef<engine::Image>> joystickImages;

    bool Running() const { return running_; }

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    // Destroyed before a result (scene unload, quest dropped): the world still comes back.
    void OnDestroy() override;

private:
    engine::Routine SetInterractibleTutorialButton(engine::Button* button);
    void OnStartClicked();
    void DisableMainGame();
    std::vector<int> DisableSpawners(const std::vector<engine::WeakRef<Game::Spawner>>& list);
    void EnableSpawners(const std::vector<int>& saved);
    void StartGame();
    void StopGame();
    void RestoreWorld();
    void ShowJoystick();
    void OnFinished();
    void OnLose();

    // The deer stands still while the mini-game has the keys and the stick.
    std::vector<engine::WeakRef<engine::Component>> pausedInput_;
    bool running_ = false;
    bool worldHidden_ = false;
    // The hub hears the first result only: rules that report twice must not end a quest twice.
    bool resultReported_ = false;
};

} // namespace Fernwick::Data::Levels
