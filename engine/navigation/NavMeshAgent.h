#pragma once
// Moves its object along the nav mesh as one agent of the crowd (local avoidance included).
// The agent writes its position into the transform each frame (updatePosition) and turns the
// transform toward its velocity at angularSpeed (updateRotation), so game code reads the
// transform. It moves on scaled time: time scale 0 freezes it.
// An agent that is not near a baked mesh is off the mesh (isOnNavMesh() false); it joins
// when a mesh is baked, when it is warped onto one, or when its transform is moved onto one.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class NavMeshSystem;

class NavMeshAgent : public Component {
public:
    ~NavMeshAgent() override;

    // Asks for a path to the point on the mesh nearest p. False (logged) when the agent is
    // off the mesh, p is not finite, or no mesh is near p. While isStopped the destination
    // is kept and followed on resume.
    bool SetDestination(const Vec3& p);
    Vec3 destination() const { return destination_; }
    bool hasPath() const { return hasDestination_; }
    void ResetPath();

    // Places the agent at the mesh point nearest p (the transform follows). Off the mesh
    // the object is still moved to p, the agent leaves the crowd and false is returned.
    bool Warp(const Vec3& p);

    bool isOnNavMesh() const { return crowdIndex_ >= 0; }
    bool pathPending() const { return pathPending_; }
    // Along the path to the destination; 0 with no destination.
    float remainingDistance() const { return remainingDistance_; }
    Vec3 velocity() const { return velocity_; }
    // The simulated position (differs from the transform when updatePosition is false).
    Vec3 nextPosition() const { return nextPosition_; }

    float speed = 3.5f;          // m/s
    float angularSpeed = 120;    // degrees/s
    float acceleration = 8;      // m/s²
    float stoppingDistance = 0;  // m: the agent halts this close to its destination
    float radius = 0.5f;
    float height = 2;
    float baseOffset = 0;        // m above the mesh at which the transform sits
    bool isStopped = false;      // true halts the agent, false lets it go on
    bool updatePosition = true;
    bool updateRotation = true;
    int areaMask = -1;           // nav areas it may walk (bit 1 << area)

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavMeshSystem;
    NavMeshSystem* system_ = nullptr;
    int crowdIndex_ = -1;
    bool hasDestination_ = false;
    bool holding_ = false;  // within stoppingDistance: the crowd target is released
    bool pathPending_ = false;
    bool appliedStopped_ = false;
    bool warnedOffMesh_ = false;
    // One line per agent, not one per frame, for destinations and warps off the mesh (a
    // pursued deer swimming in a lake is off the mesh for a while).
    bool warnedDestination_ = false;
    bool warnedWarp_ = false;
    Vec3 destination_{0};
    Vec3 velocity_{0};
    Vec3 nextPosition_{0};
    float remainingDistance_ = 0;
    unsigned writtenVersion_ = 0;
    uint64_t joinGeneration_ = 0;  // mesh generation of the last join attempt
    unsigned joinVersion_ = ~0u;   // transform version of the last join attempt
    // Parameters last given to the crowd.
    float pushedSpeed_ = -1, pushedAccel_ = -1, pushedRadius_ = -1, pushedHeight_ = -1;
    int pushedMask_ = 0;
};

} // namespace engine
