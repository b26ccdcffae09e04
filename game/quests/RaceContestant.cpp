/*
 * Takes a rival through the race's gates in list order. Initialize puts it on its mark and starts
 * a delayed routine that aims it at the first gate; from then on Update checks for arrival,
 * advances the index and steers to the next gate. After the last gate it reports to the race once.
 */
#include "game/quests/RaceContestant.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/core/AnimalAIControl.h"
#include "game/quests/RacePoint.h"
#include "game/quests/RaceQuest.h"

namespace Fernwick::Data::Levels {

void RaceContestant::Initialize(RaceQuest* race, engine::Transform& position) {
    quest = race;
    points = race ? race->points : std::vector<RacePoint*>{};
    finished = started = false;
    // The agent is warped as well as the transform, so that its own position does not pull the
    // rival back.
    if (agent) agent->Warp(position.position());
    transform().SetPositionAndRotation(position.position(), position.rotation());
    currentPointIndex = 0;
    lastFrameNavmeshEnabled = true;
    StartRoutine(StartAfterCountdown());
}

engine::Routine RaceContestant::StartAfterCountdown() {
    co_await engine::WaitForSeconds(START_DELAY);
    SteerTo(0);
    started = true;
}

void RaceContestant::SteerTo(int index) {
    if (index < 0 || index >= int(points.size()) || !points[index]) return;
    engine::Transform& gate = points[index]->transform();
    if (animalControl) animalControl->SetTarget(&gate);
    if (AgentUsable()) agent->SetDestination(gate.position());
}

// Off the mesh the agent has no path and reads 0 m left: that must not count as arriving.
bool RaceContestant::AgentUsable() const { return agent && agent->isActiveAndEnabled() && agent->isOnNavMesh(); }

// A gate the mesh cannot reach gives a short path that ends elsewhere: a rival stuck on a
// bank has not reached the gate.
bool RaceContestant::AtGate() const {
    // A null gate counts as reached, so this test does not hold the rival there.
    if (currentPointIndex < 0 || currentPointIndex >= int(points.size()) || !points[currentPointIndex]) return true;
    const engine::Vec3 gate = points[currentPointIndex]->transform().position();
    const engine::Vec3 at = transform().position();
    return std::hypot(gate.x - at.x, gate.z - at.z) < GATE_REACH;
}

void RaceContestant::Update() {
    timeDelay += engine::Time::deltaTime();
    const bool usable = AgentUsable();
    if (started && usable && !finished && timeDelay > MIN_GATE_TIME && lastFrameNavmeshEnabled &&
        agent->hasPath() && !agent->pathPending() && agent->remainingDistance() < ARRIVE_DISTANCE && AtGate()) {
        // Restarts the wait of MIN_GATE_TIME, so one arrival cannot pass several gates in a row.
        timeDelay = 0;
        ++currentPointIndex;
        const engine::Vec3 at = transform().position();
        engine::Log::Info(gameObject().name() + " at (" + std::to_string(int(at.x)) + ", " + std::to_string(int(at.z)) +
                          ") runs to gate " + std::to_string(currentPointIndex));
        if (currentPointIndex < int(points.size())) {
            SteerTo(currentPointIndex);
        } else {
            // Set before the report, so later frames cannot report again.
            finished = true;
            if (quest) quest->ContestantArrived(this);
        }
    }
    // Stored after the check, so the first frame back on the mesh does not count as an arrival.
    lastFrameNavmeshEnabled = usable;
}

} // namespace Fernwick::Data::Levels
