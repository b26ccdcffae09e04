/*
 * Starts the drifting icon with the shared Setup, but lets the end of its move, not the Life
 * timer, remove it.
 */
#include "game/minigames/tapicon/MovableIconObject.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace Fernwick::Data::Levels::MiniGames {

void MovableIconObject::Initialize(float x, float y, MiniGameTapIcon* game, const MiniGameTapIcon::IconSettings& settings) {
    Setup(x, y, game, settings);
    engine::Tween::Scale(transform(), SCALE, GROW_SECONDS);
    // The duration is fixed, so an icon with a farther end point drifts faster.
    engine::Tween::MoveLocal(transform(), game->GetRandomPos(), settings.timeToLive)
        .SetEase(engine::Ease::Linear)
        .OnComplete([this] {
            if (gameController) gameController->DisposeOf(this);
        });
}

} // namespace Fernwick::Data::Levels::MiniGames
