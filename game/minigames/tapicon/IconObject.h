#pragma once
// One tap-icon: grows in, answers a tap as a target or a trap, and leaves after its life.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/minigames/tapicon/MiniGameTapIcon.h"

namespace engine {
class Button;
class Image;
class RectTransform;
}

namespace Fernwick::Data::Levels::MiniGames {

class IconObject : public engine::Component {
public:
    static constexpr float GROW_SECONDS = 0.25f;

    engine::RectTransform* rectTransform = nullptr;
    engine::Image* icon = nullptr;
    engine::Button* button = nullptr;
    MiniGameTapIcon* gameController = nullptr;

    virtual void Initialize(float xPos, float yPos, MiniGameTapIcon* game, const MiniGameTapIcon::IconSettings& settings);
    bool IsTarget() const { return isTarget_; }

protected:
    // Everything but the growth and the life: picture, place, tap handler.
    void Setup(float xPos, float yPos, MiniGameTapIcon* game, const MiniGameTapIcon::IconSettings& settings);

private:
    engine::Routine Life(float seconds);
    bool isTarget_ = false;
};

} // namespace Fernwick::Data::Levels::MiniGames
