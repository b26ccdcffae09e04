/*
 * Forwards each query to the NavMeshSystem of the current engine and reports nothing found when
 * there is no engine or no such system. CalculatePath clears the caller's path first, so a failure
 * leaves no old corners.
 */
#include "engine/navigation/NavMesh.h"

#include "engine/core/Engine.h"
#include "engine/navigation/NavMeshSystem.h"

namespace engine {

std::optional<Vec3> NavMesh::SamplePosition(const Vec3& point, float maxDistance, int areaMask) {
    if (!Engine::HasCurrent()) return std::nullopt;
    auto* s = Engine::Current().GetSystem<NavMeshSystem>();
    return s ? s->SamplePosition(point, maxDistance, areaMask) : std::nullopt;
}

bool NavMesh::CalculatePath(const Vec3& from, const Vec3& to, int areaMask, NavMeshPath& path) {
    path = {};
    if (!Engine::HasCurrent()) return false;
    auto* s = Engine::Current().GetSystem<NavMeshSystem>();
    return s && s->CalculatePath(from, to, areaMask, path);
}

} // namespace engine
