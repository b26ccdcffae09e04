/*
 * Passes an agent's requests to the NavMeshSystem held in system_, which AddAgent sets and
 * RemoveAgent clears. While it is null the agent is inactive: Warp just moves the transform and
 * SetDestination is refused.
 */
#include "engine/navigation/NavMeshAgent.h"

#include "engine/core/Engine.h"
#include "engine/navigation/NavMeshSystem.h"

namespace engine {

NavMeshAgent::~NavMeshAgent() {
    if (system_) system_->RemoveAgent(this);
}

void NavMeshAgent::OnEnable() { gameObject().engine().GetOrAddSystem<NavMeshSystem>().AddAgent(this); }

void NavMeshAgent::OnDisable() {
    if (system_) system_->RemoveAgent(this);
}

bool NavMeshAgent::SetDestination(const Vec3& p) {
    if (!system_) {
        Log::Warning("NavMeshAgent '" + name() + "': SetDestination on an agent that is not active");
        return false;
    }
    return system_->AgentSetDestination(*this, p);
}

// The system drops the crowd target; the agent's own fields are cleared here, so this also works
// while inactive.
void NavMeshAgent::ResetPath() {
    if (system_) system_->AgentResetPath(*this);
    hasDestination_ = false;
    holding_ = false;
    pathPending_ = false;
    remainingDistance_ = 0;
}

bool NavMeshAgent::Warp(const Vec3& p) {
    if (!system_) {
        // Inactive agents are simply moved; they join when enabled.
        transform().SetPosition(p);
        return false;
    }
    return system_->AgentWarp(*this, p);
}

} // namespace engine
