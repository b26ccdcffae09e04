#pragma once
// A minutes-and-seconds value shown as m:ss.
#include <string>

namespace Fernwick::Game {

class GameTime {
public:
    GameTime() = default;
    // Whole seconds (truncated); negative values read as 0:00.
    explicit GameTime(float seconds);

    int Minutes() const { return minutes; }
    int Seconds() const { return seconds; }
    std::string ToString() const;

    int minutes = 0;
    int seconds = 0;
};

} // namespace Fernwick::Game
