#pragma once
// The rules of one mini-game. The controller calls Init once at creation and StartMiniGame
// once when the countdown ends; the logic reports one result through Finished or Lose.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Fernwick::Data::Levels {

class MiniGameLogic : public engine::Component {
public:
    engine::Event<> Finished;
    engine::Event<> Lose;

    virtual void Init() = 0;
    virtual void StartMiniGame() = 0;

protected:
    virtual void GameFinished() {
        if (Finished.Count() > 0) Finished.Raise();
    }
    virtual void GameLose() {
        if (Lose.Count() > 0) Lose.Raise();
    }
};

} // namespace Fernwick::Data::Levels
