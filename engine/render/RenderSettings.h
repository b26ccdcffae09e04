#pragma once
// Scene-wide lighting and atmosphere of the current engine: ambient light, fog, sky.
#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace engine {

class Light;

enum class FogMode { Linear, Exponential };

struct RenderSettingsData {
    Color ambientSkyColor{0.45f, 0.50f, 0.58f, 1};
    bool fog = true;
    FogMode fogMode = FogMode::Linear;
    Color fogColor{0.70f, 0.78f, 0.85f, 1};
    float fogStartDistance = 40;
    float fogEndDistance = 160;
    float fogDensity = 0.01f;
    MaterialPtr skybox;
    Light* sun = nullptr;  // null = first enabled directional light
};

class RenderSettings {
public:
    static Color ambientSkyColor();
    static void SetAmbientSkyColor(const Color& c);
    static bool fog();
    static void SetFog(bool on);
    static Color fogColor();
    static void SetFogColor(const Color& c);
    static float fogStartDistance();
    static float fogEndDistance();
    static void SetFogDistances(float start, float end);
    static MaterialPtr skybox();
    static void SetSkybox(MaterialPtr m);
    // The light used as the sun now (explicit one, else the first enabled light).
    static Light* sun();
    static void SetSun(Light* l);
    // Everything at once, of the current engine.
    static RenderSettingsData& Data();
    // A procedural sky material ("_SkyTint", "_GroundColor", "_AtmosphereThickness").
    static MaterialPtr CreateDefaultSkybox();
};

} // namespace engine
