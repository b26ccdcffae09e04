/*
 * Writes the command to the log as one space-joined line and reports success without starting
 * anything.
 */
#include "engine/platform/LogOnlySpawner.h"

#include "engine/core/Log.h"

namespace engine {

bool LogOnlySpawner::Spawn(const std::vector<std::string>& argv) {
    std::string line = "Not started (log-only opener):";
    for (const auto& a : argv) line += " " + a;
    Log::Info(line);
    return true;
}

} // namespace engine
