#pragma once
// The cube-up score line, the start, and the end of a crash: a second's pause, the score on
// the game-over panel, another second, then the loss.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Text;
}

namespace Fernwick::Data::Levels::CubeUp {

class GameManager;
class Missions;

class GuiManager : public engine::Component {
public:
    static constexpr float PAUSE_SECONDS = 1;

    GameManager* gameManager = nullptr;
    Missions* missions = nullptr;  // for the goal beside the score
    engine::Text* score = nullptr;
    engine::Text* scoreText = nullptr;
    engine::GameObject* menuSettingsHolder = nullptr;
    engine::GameObject* gameOverPanel = nullptr;
    std::vector<std::string> sfx = {"startJingle"};
    bool lose = false;

    void Setup();
    void Update() override;

private:
    engine::Routine GameOver();
    void ShowScore();
};

} // namespace Fernwick::Data::Levels::CubeUp
