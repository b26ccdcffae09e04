/*
 * Forwards the static 2D calls to the current engine's Physics2DWorld.
 */
#include "engine/physics2d/Physics2D.h"

#include "engine/core/Engine.h"
#include "engine/physics2d/Physics2DWorld.h"

namespace engine {

// The world is created on first use, so even reading the gravity can add the system.
Physics2DWorld& Physics2D::World() { return Engine::Current().GetOrAddSystem<Physics2DWorld>(); }
Vec2 Physics2D::gravity() { return World().gravity(); }
void Physics2D::SetGravity(const Vec2& g) { World().SetGravity(g); }

RaycastHit2D Physics2D::Raycast(const Vec2& origin, const Vec2& direction, float distance, uint32_t layerMask) {
    return World().Raycast(origin, direction, distance, layerMask);
}

} // namespace engine
