#pragma once
// Picks a starting quality level from how this machine copes: it watches the work time of a
// few frames at the current level and steps down while their median does not fit the frame
// budget, so a slow machine does not start at the top level and stutter. Frames just after
// a start or a change are left out (shaders compile, caches fill).
#include <vector>

namespace engine {

class QualityProbe {
public:
    struct Settings {
        float budgetMs = 1000.0f / 60.0f;
        // The median must fit in this share of the budget, leaving room for the slower frames
        // (busier views, windows over the world) that the 95th percentile is made of.
        float headroom = 0.75f;
        int settleFrames = 20;
        int sampleFrames = 30;
    };

    explicit QualityProbe(int startLevel) : QualityProbe(startLevel, Settings{}) {}
    QualityProbe(int startLevel, Settings settings);

    // One frame's work time, in milliseconds; gives the level for the frames from now on.
    int Feed(float workMs);
    bool done() const { return done_; }
    int level() const { return level_; }
    // The median that decided, once done.
    float medianMs() const { return median_; }

private:
    Settings settings_;
    int level_;
    int seen_ = 0;
    bool done_ = false;
    float median_ = 0;
    std::vector<float> samples_;
};

} // namespace engine
