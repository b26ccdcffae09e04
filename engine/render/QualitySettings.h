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
