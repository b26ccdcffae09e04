#pragma once
// Queries on the current engine's baked nav mesh. With no NavMeshSystem or no mesh baked,
// every query finds nothing.
#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class NavMeshPathStatus { Complete, Partial, Invalid };

struct NavMeshPath {
    NavMeshPathStatus status = NavMeshPathStatus::Invalid;
    std::vector<Vec3> corners;  // from the start to the end (or the nearest reachable point)
};

class NavMesh {
public:
    static constexpr int AllAreas = -1;

    // The nearest point on the mesh, within maxDistance of point, in an area of areaMask.
    static std::optional<Vec3> SamplePosition(const Vec3& point, float maxDistance, int areaMask);
    // False (and an Invalid path) when either end is not near the mesh.
    static bool CalculatePath(const Vec3& from, const Vec3& to, int areaMask, NavMeshPath& path);
};

} // namespace engine
