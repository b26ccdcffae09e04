/*
 * Copies the configured view distances onto the camera of the same object once, at start. An
 * object without a camera logs a warning and is left alone.
 */
#include "game/utils/CameraCullDistances.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"

namespace Fernwick::Utils {

void CameraCullDistances::Start() {
    auto* camera = GetComponent<engine::Camera>();
    if (!camera) {
        engine::Log::Warning("CameraCullDistances on '" + gameObject().name() + "' has no camera");
        return;
    }
    // The shorter length bounds the loop, so surplus entries are ignored and uncovered layers keep
    // the camera's own value.
    const size_t n = std::min(distances.size(), camera->layerCullDistances.size());
    for (size_t layer = 0; layer < n; ++layer) {
        float d = distances[layer];
        // NaN, infinite, zero and negative entries all become 0.
        camera->layerCullDistances[layer] = std::isfinite(d) && d > 0 ? d : 0;
    }
}

void PlatformDependentCameraDistances::Start() {
    auto* camera = GetComponent<engine::Camera>();
    if (!camera) {
        engine::Log::Warning("PlatformDependentCameraDistances on '" + gameObject().name() + "' has no camera");
        return;
    }
    // A far plane must lie beyond the near one, otherwise the camera keeps its setting.
    if (std::isfinite(desktopDistance) && desktopDistance > camera->nearClipPlane) camera->farClipPlane = desktopDistance;
}

} // namespace Fernwick::Utils
