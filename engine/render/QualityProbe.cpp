#include "engine/render/QualityProbe.h"

#include <algorithm>
#include <cmath>

namespace engine {

QualityProbe::QualityProbe(int startLevel, Settings settings) : settings_(settings), level_(std::max(0, startLevel)) {
    if (level_ == 0) done_ = true;  // nothing lower to go to
}

int QualityProbe::Feed(float workMs) {
    if (done_) return level_;
    if (++seen_ <= settings_.settleFrames) return level_;
    // A frame time that is not a number says nothing about the machine.
    if (std::isfinite(workMs) && workMs >= 0) samples_.push_back(workMs);
    if (int(samples_.size()) < settings_.sampleFrames) return level_;
    auto mid = samples_.begin() + samples_.size() / 2;
    std::nth_element(samples_.begin(), mid, samples_.end());
    median_ = *mid;
    samples_.clear();
    seen_ = 0;
    if (median_ <= settings_.budgetMs * settings_.headroom || --level_ == 0) done_ = true;
    return level_;
}

} // namespace engine
