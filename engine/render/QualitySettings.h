#pragma once
// Render quality levels, lowest first. The level changes shadows, draw distance and fog at once.
#include <string>
#include <vector>

namespace engine {

struct QualityLevel {
    std::string name;
    bool shadows = true;
    int shadowMapSize = 2048;
    float shadowDistance = 60;     // metres around the camera that receive shadows
    float drawDistanceScale = 1;   // multiplies camera far planes and layer cull distances
    bool fog = true;
    int msaa = 0;
    float lodDistanceScale = 1;    // multiplies the distance at which meshes switch to their stand-in
    // Objects whose size is below this fraction of the screen height are not drawn (software
    // renderers pay per triangle, and a few pixels of fogged grass add nothing).
    float smallObjectCull = 0.008f;
    // Casters below this fraction cast no shadow.
    float smallShadowCull = 0.04f;
    // Shadow-map taps per pixel: 4 soften the edge, 1 is a single filtered tap.
    int shadowFilterTaps = 4;
    // Share of the window's width and height the 3D view is drawn at, scaled up smoothly to the
    // window; the UI is always drawn at the window's own pixels. Software renderers pay per pixel.
    float renderScale = 1;
};

class QualitySettings {
public:
    // "Low", "Medium", "High".
    static std::vector<std::string> names();
    static int count();
    static int GetQualityLevel();
    // Out of range values are clamped with a log line.
    static void SetQualityLevel(int index);
    static const QualityLevel& current();
    static const QualityLevel& level(int index);
};

} // namespace engine
