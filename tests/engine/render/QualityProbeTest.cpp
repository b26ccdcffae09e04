#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/render/QualityProbe.h"

using namespace engine;

namespace {
// Feeds frames whose work time depends on the level in use until the probe decides.
int Decide(QualityProbe& probe, const std::function<float(int level, int frame)>& workAt, int* frames = nullptr) {
    int level = probe.level(), n = 0;
    while (!probe.done() && n < 10000) level = probe.Feed(workAt(level, n++));
    if (frames) *frames = n;
    return level;
}
} // namespace

TEST(QualityProbe, StepsDownUntilTheMedianFrameFitsTheBudget) {
    struct Case {
        const char* machine;
        std::vector<float> msAtLevel;  // Low, Medium, High
        int chosen;
    };
    const std::vector<Case> cases = {
        {"fast", {3, 5, 8}, 2},
        {"middling", {8, 11, 19}, 1},
        {"slow", {20, 30, 45}, 0},
        {"just too slow for High", {6, 9, 12.6f}, 1},
    };
    for (const auto& c : cases) {
        QualityProbe probe(2);
        const int chosen = Decide(probe, [&](int level, int) { return c.msAtLevel[size_t(level)]; });
        EXPECT_EQ(chosen, c.chosen) << c.machine;
        EXPECT_TRUE(probe.done()) << c.machine;
    }
}

TEST(QualityProbe, SettlingFramesAndStraySpikesDoNotDecide) {
    QualityProbe probe(2);
    int frames = 0;
    // The first frames after each change are slow (shaders compile); every tenth frame spikes,
    // and one is not a number.
    const int chosen = Decide(
        probe,
        [](int, int n) {
            if (n == 25) return std::nanf("");
            if (n % 50 < 20) return 80.0f;
            return n % 10 == 0 ? 40.0f : 9.0f;
        },
        &frames);
    EXPECT_EQ(chosen, 2);
    EXPECT_EQ(frames, 51);  // 20 settling, then 31 frames of which one was not a number
    EXPECT_NEAR(probe.medianMs(), 9.0f, 1e-6f);
}

TEST(QualityProbe, ALowestStartHasNothingToMeasure) {
    QualityProbe probe(0);
    EXPECT_TRUE(probe.done());
    EXPECT_EQ(probe.Feed(100), 0);
}
