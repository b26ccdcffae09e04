/*
 * Shrinks a window size by one common factor to fit a side limit and a pixel limit.
 */
#include "engine/render/WindowSettings.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool FitWindowSize(int& width, int& height, int maxSide, long long maxPixels) {
    if (width <= 0 || height <= 0) return false;
    double scale = 1.0;
    if (maxSide > 0) scale = std::min({scale, double(maxSide) / width, double(maxSide) / height});
    // Scaling both sides multiplies the area by the factor squared, hence the root.
    if (maxPixels > 0 && double(width) * height > double(maxPixels))
        scale = std::min(scale, std::sqrt(double(maxPixels) / (double(width) * height)));
    // 8192 x 4096 with maxSide 4096 gives 0.5, so 4096 x 2048.
    if (scale >= 1.0) return false;
    // Rounded down, so the result is within both limits.
    width = std::max(1, int(std::floor(width * scale)));
    height = std::max(1, int(std::floor(height * scale)));
    return true;
}

} // namespace engine
