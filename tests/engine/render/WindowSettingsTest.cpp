/*
 * Checks how a window size is cut down, in place, to a longest side and a pixel count.
 */
#include <gtest/gtest.h>

#include "engine/render/WindowSettings.h"

TEST(FitWindowSize, ShrinksToTheDriverLimitAndTheAreaKeepingProportions) {
    struct Case {
        int w, h, maxSide;
        long long maxPixels;
        int expectW, expectH;
        bool shrunk;
    };
    // A limit of 0 means none. In the fourth row the area decides: 3000x1000 scaled by sqrt(1/3)
    // gives 1732x577, while the side limit alone would leave 2000x667. A zero width is returned
    // untouched.
    for (const Case& c : std::vector<Case>{{1280, 720, 16384, 0, 1280, 720, false},
                                           {20000, 10000, 10000, 0, 10000, 5000, true},
                                           {16384, 16384, 0, 4096LL * 4096, 4096, 4096, true},
                                           {3000, 1000, 2000, 1000000, 1732, 577, true},
                                           {0, 720, 100, 10, 0, 720, false}}) {
        int w = c.w, h = c.h;
        EXPECT_EQ(engine::FitWindowSize(w, h, c.maxSide, c.maxPixels), c.shrunk) << c.w << "x" << c.h;
        EXPECT_EQ(w, c.expectW) << c.w << "x" << c.h;
        EXPECT_EQ(h, c.expectH) << c.w << "x" << c.h;
    }
}
