/*
 * While enabled, a light is listed with its engine's RenderSystem by raw pointer, so OnDisable
 * must undo OnEnable.
 */
#include "engine/render/Light.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"

namespace engine {

Vec3 Light::direction() const { return transform().forward(); }
void Light::OnEnable() { RenderSystem::Of(gameObject().engine()).Add(this); }
void Light::OnDisable() { RenderSystem::Of(gameObject().engine()).Remove(this); }

} // namespace engine
