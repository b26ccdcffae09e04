#pragma once
// The window shown when a quest is lost (not by death): the quest's lose message, a continue
// button, and a button that starts the same quest again.
#include "engine/core/Component.h"

namespace engine {
class Button;
class GameObject;
class Text;
}
namespace Fernwick::Game {
class GameTimeController;
}

namespace Fernwick::Data::Levels {

class Level;
class QuestController;

class QuestLoseGUIController : public engine::Component {
public:
    // Both buttons pop in after this delay, over this time, also while the game is paused.
    static constexpr float BUTTON_POP_DELAY = 0.5f;
    static constexpr float BUTTON_POP_TIME = 1.0f;

    Game::GameTimeController* gameTime = nullptr;
    engine::GameObject* loseGUIwindow = nullptr;
    engine::Text* loseText = nullptr;
    engine::Button* continueButton = nullptr;
    engine::Button* restartButton = nullptr;

    // Without a quest the previous lose text stays and only continue is offered.
    void Show(QuestController* questController, Level* quest);

    void Start() override;
};

} // namespace Fernwick::Data::Levels
