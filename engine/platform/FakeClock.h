#pragma once
// A clock that shows what it is told: tests set it, move it on or back.
#include <cstdint>

#include "engine/platform/Clock.h"

namespace engine {

class FakeClock final : public Clock {
public:
    explicit FakeClock(DateTime start = {2024, 6, 1, 12, 0, 0}) : now_(start) {}
    DateTime Now() const override { return now_; }
    void Set(const DateTime& value) { now_ = value; }
    void Advance(int64_t seconds) { now_ = now_.AddSeconds(seconds); }

private:
    DateTime now_;
};

} // namespace engine
