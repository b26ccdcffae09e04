/*
 * Fades the icon by the same alpha as the text.
 */
#include "game/ui/PopupXp.h"

namespace Fernwick::Game {

void PopupXp::ApplyAlpha(float alpha) {
    Popup::ApplyAlpha(alpha);
    if (spriteRenderer) spriteRenderer->color = {1, 1, 1, alpha};
}

} // namespace Fernwick::Game
