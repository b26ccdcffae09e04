#include "game/core/GameTime.h"

#include <cmath>

namespace Fernwick::Game {

GameTime::GameTime(float value) {
    // A negative or broken value would print "-1:-5"; a countdown never shows that.
    if (!std::isfinite(value) || value < 0) value = 0;
    int s = value >= 2147483647.0f ? 2147483647 : int(value);
    if (s >= 60) {
        minutes = s / 60;
        seconds = s % 60;
    } else {
        minutes = 0;
        seconds = s;
    }
}

std::string GameTime::ToString() const {
    return std::to_string(minutes) + ":" + (seconds < 10 ? "0" : "") + std::to_string(seconds);
}

} // namespace Fernwick::Game
