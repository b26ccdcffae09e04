/*
 * Saves the ambient colour, the sky's thickness and the water's horizon colour, overwrites them on
 * enable and writes them back on disable. The materials changed are kept until then, so the saved
 * values return to the same objects even if the scene's skybox is replaced meanwhile.
 */
#include "game/quests/QuestNoSunlight.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"

namespace Fernwick::Data::Levels {

namespace {
// The scene's water surface: the first renderer drawn with the water shader.
engine::MaterialPtr FindWaterMaterial() {
    for (engine::Renderer* r : engine::FindObjectsOfType<engine::Renderer>()) {
        // The shared material is edited, so everything drawn with it darkens, not only this
        // renderer.
        engine::MaterialPtr m = r->sharedMaterial();
        if (m && m->shader == engine::ShaderKind::Water) return m;
    }
    return nullptr;
}
} // namespace

void QuestNoSunlight::OnEnable() {
    startAmbientColor = engine::RenderSettings::ambientSkyColor();
    engine::RenderSettings::SetAmbientSkyColor(noLightAmbientColor);
    sky_ = engine::RenderSettings::skybox();
    if (sky_) {
        startAtmosphereThickness = sky_->GetFloat(ATMOSPHERE);
        sky_->SetFloat(ATMOSPHERE, noLightAtmosphereThickness);
    }
    waterMaterial = FindWaterMaterial();
    if (waterMaterial) {
        waterColor = waterMaterial->GetColor(HORIZON);
        waterMaterial->SetColor(HORIZON, engine::Color::Black());
    }
    darkened_ = true;
}

void QuestNoSunlight::OnDisable() {
    // Without a preceding OnEnable the saved values would be mere defaults and must not be written
    // to the scene.
    if (!darkened_) return;
    darkened_ = false;
    engine::RenderSettings::SetAmbientSkyColor(startAmbientColor);
    if (sky_) sky_->SetFloat(ATMOSPHERE, startAtmosphereThickness);
    if (waterMaterial) waterMaterial->SetColor(HORIZON, waterColor);
    sky_ = nullptr;
    waterMaterial = nullptr;
}

} // namespace Fernwick::Data::Levels
