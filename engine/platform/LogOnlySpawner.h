#pragma once
// A ProcessSpawner that starts nothing and writes the command to the log instead: headless
// sessions and tests must never open a browser on the machine they run on.
#include "engine/platform/ProcessSpawner.h"

namespace engine {

class LogOnlySpawner final : public ProcessSpawner {
public:
    // Logs the argument vector; reports success, as the address was handed on.
    bool Spawn(const std::vector<std::string>& argv) override;
};

} // namespace engine
