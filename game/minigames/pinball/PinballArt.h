#pragma once
// The pinball table's generated pictures. The table parts (playfield, arch, fence, flippers)
// are grey so one palette colour tints them all while they stay apart by brightness; the
// ball, bumpers and gold carry their own colours.
#include "engine/ui/Sprite.h"

namespace Fernwick::Data::Levels::MiniGamePinball {

struct PinballArt {
    // Sizes of the stretched pictures, metres: the table parts are drawn for these.
    static constexpr float TABLE_HALF_WIDTH = 3;
    static constexpr float WALL = 0.3f;
    static constexpr float ARCH_CENTRE_Y = 7;  // the arch is a half circle of TABLE_HALF_WIDTH
    static constexpr float FENCE_BOTTOM = -1;

    static engine::Sprite Playfield();
    // The top corners outside the arch, over x ±(half + wall), y from the arch centre to its top.
    static engine::Sprite Arch();
    // The side walls and the two inlane guides, over x ±(half + wall), y FENCE_BOTTOM…ARCH_CENTRE_Y;
    // the guides run from (±half, guideTop) down to (±guideEndX, guideEndY).
    static engine::Sprite Fence(float guideTop, float guideEndX, float guideEndY);
    static engine::Sprite Flipper();  // a tapered bar, pivot end on the left
    static engine::Sprite Ball();
    static engine::Sprite Bumper();
    static engine::Sprite Post();
    static engine::Sprite Gold();  // grey: its renderer tints it gold
    static engine::Sprite Ring();  // the target's time ring
};

} // namespace Fernwick::Data::Levels::MiniGamePinball
