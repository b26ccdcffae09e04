#pragma once
// ProcessSpawner on posix_spawnp. stdin comes from /dev/null; the child is reaped by a
// detached waiter thread so no zombie is left behind.
#include "engine/platform/ProcessSpawner.h"

namespace engine {

class PosixProcessSpawner final : public ProcessSpawner {
public:
    bool Spawn(const std::vector<std::string>& argv) override;
};

} // namespace engine
