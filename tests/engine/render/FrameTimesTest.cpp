/*
 * Checks how frame times are summarised as percentiles, and that FrameTimes starts empty again
 * after each Take.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/FrameTimes.h"

using namespace engine;

TEST(FrameTimes, PercentilesAreTimesThatThatShareOfFramesDidNotExceed) {
    struct Case {
        std::vector<float> samples;
        float p50, p95, p99;
    };
    std::vector<float> hundred;
    for (int i = 100; i >= 1; --i) hundred.push_back(float(i));  // unsorted on purpose
    std::vector<float> spike(99, 10.0f);
    spike.push_back(50.0f);
    // Expected values are actual samples, never interpolated: p95 of 3, 1, 2 is number ceil(0.95 ×
    // 3) = 3 in sorted order, which is 3.
    const std::vector<Case> cases = {
        {{}, 0, 0, 0},
        {{7}, 7, 7, 7},
        {{3, 1, 2}, 2, 3, 3},
        {hundred, 50, 95, 99},
        {spike, 10, 10, 10},  // one slow frame in a hundred is above p99
    };
    for (const auto& c : cases) {
        const auto p = Percentiles(c.samples);
        EXPECT_EQ(p.frames, int(c.samples.size()));
        EXPECT_EQ(p.p50, c.p50) << c.samples.size();
        EXPECT_EQ(p.p95, c.p95) << c.samples.size();
        EXPECT_EQ(p.p99, c.p99) << c.samples.size();
    }
}

TEST(FrameTimes, TakingStartsANewStretch) {
    FrameTimes t;
    for (float ms : {16.f, 17.f, 40.f}) t.Add(ms);
    EXPECT_EQ(t.Take().p99, 40.f);
    EXPECT_EQ(t.size(), 0u);
    t.Add(5);
    // Had the earlier samples stayed, the median of 5, 16, 17, 40 would be 16.
    EXPECT_EQ(t.Take().p50, 5.f);
}
