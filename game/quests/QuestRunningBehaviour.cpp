/*
 * Each frame Update checks whether the agent is nearly at its current point; if so, SteerTo hands
 * the next one to both the animal control and the agent.
 */
#include "game/quests/QuestRunningBehaviour.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/core/AnimalAIControl.h"

namespace Fernwick::Data::Levels {

void QuestRunningBehaviour::Initialize() {
    currentPointIndex = 0;
    lastFrameNavmeshEnabled = true;
    SteerTo(0);
}

void QuestRunningBehaviour::Start() {
    if (initializeOnStart) Initialize();
}

// A null point or a bad index leaves the old target and destination in place, although
// currentPointIndex has already moved on.
void QuestRunningBehaviour::SteerTo(int index) {
    if (index < 0 || index >= int(points.size()) || !points[index]) return;
    engine::Transform& point = *points[index];
    if (animalControl) animalControl->SetTarget(&point);
    if (AgentUsable()) agent->SetDestination(point.position());
}

// Off the mesh an agent has no path and reads 0 m left, which must not count as arriving.
bool QuestRunningBehaviour::AgentUsable() const {
    return agent && agent->isActiveAndEnabled() && agent->isOnNavMesh();
}

void QuestRunningBehaviour::Update() {
    timeDelay += engine::Time::deltaTime();
    const bool usable = AgentUsable();
    // The previous frame must have been usable too, so the first frame back on the mesh never
    // counts as arriving. With three points the index runs 0, 1, 2, 0.
    if (!points.empty() && usable && lastFrameNavmeshEnabled && timeDelay > MIN_POINT_TIME && agent->hasPath() &&
        !agent->pathPending() && agent->remainingDistance() < ARRIVE_DISTANCE) {
        timeDelay = 0;
        currentPointIndex = (currentPointIndex + 1) % int(points.size());
        SteerTo(currentPointIndex);
    }
    lastFrameNavmeshEnabled = usable;
}

} // namespace Fernwick::Data::Levels
