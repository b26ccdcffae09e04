#pragma once
// The machine's local time.
#include "engine/platform/Clock.h"

namespace engine {

class SystemClock final : public Clock {
public:
    DateTime Now() const override;
};

} // namespace engine
