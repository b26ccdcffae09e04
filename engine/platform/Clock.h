#pragma once
// The wall clock, behind an interface so tests can set the time. Game logic reads it only
// through Platform::GetClock() (the hourly prize), never for frame timing.
#include "engine/platform/DateTime.h"

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    // The local date and time now.
    virtual DateTime Now() const = 0;
};

} // namespace engine
