/*
 * Checks the pixel buffer of the drawn icon at three sizes, and that size zero gives none.
 */
#include <gtest/gtest.h>

#include "app/icon/GameIcon.h"

TEST(GameIcon, IsARoundedOpaqueTileAtEverySize) {
    for (int size : {16, 48, 256}) {
        auto px = Fernwick::App::DrawGameIcon(size);
        ASSERT_EQ(px.size(), size_t(size) * size * 4);
        // Four bytes a pixel, alpha last: at size 16, (8, 0) reads byte 35.
        auto alpha = [&](int x, int y) { return px[(size_t(y) * size + x) * 4 + 3]; };
        EXPECT_LT(alpha(0, 0), 32) << size;  // rounded corner (a sliver at 16 px)
        EXPECT_EQ(alpha(size / 2, size / 2), 255) << size;
        EXPECT_EQ(alpha(size / 2, 0), 255) << size;  // edges are filled
    }
    EXPECT_TRUE(Fernwick::App::DrawGameIcon(0).empty());
}
