#pragma once
// The table's counter strip: the score, rewritten only when it changes.
#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace Fernwick::Data::Levels::MiniGamePinball {

class GameManager;
class ScoreManager;

class UIManager : public engine::Component {
public:
    bool firstLoad = true;
    ScoreManager* scoreManager = nullptr;
    GameManager* gameManager = nullptr;
    engine::Text* score = nullptr;

    void Init();
    // Starts the first round: a target and a ball. Only the first call does anything, so a
    // table that was already started by its manager is not started twice.
    void HandlePlayButton();
    void Update() override;

private:
    int shown_ = -1;
};

} // namespace Fernwick::Data::Levels::MiniGamePinball
