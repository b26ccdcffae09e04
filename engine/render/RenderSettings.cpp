/*
 * Gives static access to the scene-wide light, fog and sky settings. Nothing is stored here: each
 * call goes through RenderSystem::Current(), so values belong to whichever render system is
 * current at that moment, and one has to exist before any getter or setter is used.
 */
#include "engine/render/RenderSettings.h"

#include "engine/render/RenderSystem.h"

namespace engine {

RenderSettingsData& RenderSettings::Data() { return RenderSystem::Current().settings(); }
Color RenderSettings::ambientSkyColor() { return Data().ambientSkyColor; }
void RenderSettings::SetAmbientSkyColor(const Color& c) { Data().ambientSkyColor = c; }
bool RenderSettings::fog() { return Data().fog; }
void RenderSettings::SetFog(bool on) { Data().fog = on; }
Color RenderSettings::fogColor() { return Data().fogColor; }
void RenderSettings::SetFogColor(const Color& c) { Data().fogColor = c; }
float RenderSettings::fogStartDistance() { return Data().fogStartDistance; }
float RenderSettings::fogEndDistance() { return Data().fogEndDistance; }
void RenderSettings::SetFogDistances(float start, float end) {
    Data().fogStartDistance = start;
    Data().fogEndDistance = end;
}
MaterialPtr RenderSettings::skybox() { return Data().skybox; }
void RenderSettings::SetSkybox(MaterialPtr m) { Data().skybox = std::move(m); }
// Asks the render system instead of reading the field that SetSun writes, so RenderSystem::sun()
// decides the answer.
Light* RenderSettings::sun() { return RenderSystem::Current().sun(); }
void RenderSettings::SetSun(Light* l) { Data().sun = l; }

// Makes a new material on each call and does not install it; pass it to SetSkybox to use it.
MaterialPtr RenderSettings::CreateDefaultSkybox() {
    auto m = Material::Create(ShaderKind::Sky);
    m->name = "Sky";
    m->SetColor("_SkyTint", {0.36f, 0.58f, 0.86f, 1});
    m->SetColor("_GroundColor", {0.42f, 0.45f, 0.40f, 1});
    m->SetColor("_HorizonColor", {0.78f, 0.85f, 0.92f, 1});
    m->SetFloat("_AtmosphereThickness", 1.0f);
    return m;
}

} // namespace engine
