/*
 * Stores the fill fraction, clamped to 0..1.
 */
#include "engine/ui/Image.h"

#include <cmath>
#include <string>
#include <unordered_set>

#include "engine/core/Log.h"

namespace engine {

void Image::SetFillAmount(float value) {
    // Infinity is refused here too, not clamped, so 5 becomes 1 but infinity keeps the old amount.
    if (!std::isfinite(value)) {
        static std::unordered_set<std::string> warned;  // once per object name
        if (warned.insert(name()).second) Log::Warning("Image '" + name() + "': non-finite fillAmount ignored");
        return;
    }
    fillAmount_ = value < 0 ? 0 : (value > 1 ? 1 : value);
}

} // namespace engine
