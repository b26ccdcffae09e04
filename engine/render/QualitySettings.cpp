/*
 * Holds a fixed table of quality levels and one current index shared by the whole program. Readers
 * fetch the row through current() each time, so a change takes effect at their next read.
 */
#include "engine/render/QualitySettings.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace {
const std::vector<QualityLevel>& Levels() {
    // Values follow the field order of QualityLevel; a field inserted there must be inserted in
    // each row too.
    static const std::vector<QualityLevel> levels = {
        {"Low", false, 1024, 0, 0.6f, true, 0, 0.7f, 0.014f, 0.06f, 1, 0.5f},
        {"Medium", true, 1024, 45, 0.8f, true, 0, 0.85f, 0.011f, 0.05f, 1, 0.6f},
        {"High", true, 2048, 70, 1.0f, true, 0, 1.0f, 0.008f, 0.04f, 4, 1.0f},
    };
    return levels;
}
// Must stay a valid index, because current() does not check it; SetQualityLevel clamps before
// writing.
int currentLevel = 2;
} // namespace

std::vector<std::string> QualitySettings::names() {
    std::vector<std::string> out;
    for (auto& l : Levels()) out.push_back(l.name);
    return out;
}
int QualitySettings::count() { return int(Levels().size()); }
int QualitySettings::GetQualityLevel() { return currentLevel; }
void QualitySettings::SetQualityLevel(int index) {
    if (index < 0 || index >= count()) {
        Log::Warning("QualitySettings: no level " + std::to_string(index));
        index = std::clamp(index, 0, count() - 1);
    }
    currentLevel = index;
}
const QualityLevel& QualitySettings::current() { return Levels()[currentLevel]; }
const QualityLevel& QualitySettings::level(int index) { return Levels()[std::clamp(index, 0, count() - 1)]; }

} // namespace engine
