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
