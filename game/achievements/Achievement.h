#pragma once
// One counted goal with a coin reward. Only the progress that is saved is here so far.
#include <cstdint>

namespace Fernwick::Data::Achievement {

class Achievement {
public:
    virtual ~Achievement() = default;

    int32_t achievementVal = 0;
    // The reward has been claimed.
    bool acquired = false;
    // The target was reached and announced once; never goes back.
    bool completed = false;
};

} // namespace Fernwick::Data::Achievement
