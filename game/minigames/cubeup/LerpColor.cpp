#include "game/minigames/cubeup/LerpColor.h"

#include "engine/ui/Image.h"

namespace Fernwick::Data::Levels::CubeUp {

void LerpColor::Blink() {
    if (!sprite) return;
    // The colour it had before the first of overlapping blinks is its own.
    if (!blink) own_ = sprite->color();
    StopRoutine(flash_);
    flash_ = StartRoutine(Flash());
}

engine::Routine LerpColor::Flash() {
    blink = true;
    sprite->SetColor(engine::Color::White());
    co_await engine::WaitForSeconds(BLINK_SECONDS);
    sprite->SetColor(own_);
    blink = false;
}

} // namespace Fernwick::Data::Levels::CubeUp
