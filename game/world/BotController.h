#pragma once
// The spawner of wild animals and food plants: draws uniformly from botNames (repeat a name
// to make it more common).
#include <string>
#include <vector>

#include "game/world/Spawner.h"

namespace Fernwick::Game {

class BotController : public Spawner {
public:
    std::vector<std::string> botNames;  // pool entry names (scene data)

    void ReturnInPull(Bot* obj) override;
    void ReturnInPullAllBots() override;

protected:
    const std::vector<std::string>& Names() const override { return botNames; }
};

} // namespace Fernwick::Game
