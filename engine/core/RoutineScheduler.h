#pragma once
// Runs the engine's routines: starts them up to their first wait, resumes the ones whose wait
// is over once a frame (after Update), and frees the frames of finished or stopped ones at a
// point where none is running. Whether an owner may start one is the engine's call.
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;
class Engine;
class TimeState;

class RoutineScheduler {
public:
    explicit RoutineScheduler(Engine& engine) : engine_(engine) {}
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component* owner);
    void StopAll(const std::unordered_set<Component*>& owners);
    bool IsRunning(RoutineHandle handle) const;

    // Resumes every routine whose wait is over at this time.
    void Tick(const TimeState& time);
    void Cleanup();
    void Clear() { routines_.clear(); }

private:
    Engine& engine_;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    uint64_t nextId_ = 0;
};

} // namespace engine
