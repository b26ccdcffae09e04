#pragma once
// Frame times gathered over a stretch of frames and summed up as percentiles (the nearest-rank
// kind: p95 is a time that 95 % of the frames did not exceed).
#include <cstddef>
#include <vector>

namespace engine {

struct FramePercentiles {
    int frames = 0;
    float p50 = 0, p95 = 0, p99 = 0;
};

// Of any samples (in any order); all zero for none.
FramePercentiles Percentiles(std::vector<float> samples);

class FrameTimes {
public:
    void Add(float ms) { samples_.push_back(ms); }
    std::size_t size() const { return samples_.size(); }
    // The percentiles so far; the stretch starts again.
    FramePercentiles Take();

private:
    std::vector<float> samples_;
};

} // namespace engine
