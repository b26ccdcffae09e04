#pragma once
// A tap-icon that drifts to a random point of the field over its whole life, smaller than
// the still ones, and leaves on arrival.
#include "game/minigames/tapicon/IconObject.h"

namespace Fernwick::Data::Levels::MiniGames {

class MovableIconObject : public IconObject {
public:
    static constexpr float SCALE = 0.44f;

    void Initialize(float xPos, float yPos, MiniGameTapIcon* game, const MiniGameTapIcon::IconSettings& settings) override;
};

} // namespace Fernwick::Data::Levels::MiniGames
