#pragma once
// A health pack: "+10" and the hub's AddHealth(10); what that does to the deer is the hub's.
#include "game/world/InterractibleItem.h"

namespace Fernwick::Game {

class HealthPackItem : public InterractibleItem {
public:
    static constexpr const char* HEALTH_STR = "+10";
    static constexpr float HEALTH = 10;

    void Interract() override;
};

} // namespace Fernwick::Game
