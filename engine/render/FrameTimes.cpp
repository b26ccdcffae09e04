/*
 * Sorts the samples and reads three ranks off them; Take also empties the store.
 */
#include "engine/render/FrameTimes.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

FramePercentiles Percentiles(std::vector<float> samples) {
    FramePercentiles p;
    p.frames = int(samples.size());
    if (samples.empty()) return p;
    std::sort(samples.begin(), samples.end());
    auto rank = [&](double q) {
        const auto n = samples.size();
        // Ten samples give p95 rank ceil(9.5) = 10, the largest; the clamp keeps ranks within 1 to
        // n.
        const auto k = std::size_t(std::ceil(q * double(n)));
        return samples[std::clamp<std::size_t>(k, 1, n) - 1];
    };
    p.p50 = rank(0.50);
    p.p95 = rank(0.95);
    p.p99 = rank(0.99);
    return p;
}

FramePercentiles FrameTimes::Take() { return Percentiles(std::exchange(samples_, {})); }

} // namespace engine
