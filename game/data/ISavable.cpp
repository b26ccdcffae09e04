/*
 * Limits numbers read from a save file and logs each correction.
 */
#include "game/data/ISavable.h"

#include "engine/core/Log.h"

namespace Fernwick::Data {

// Expects lo to be no greater than hi. For 0..100, 130 gives 100 and -5 gives 0.
int32_t ISavable::InRange(int32_t value, int32_t lo, int32_t hi, const std::string& field) {
    if (value >= lo && value <= hi) return value;
    const int32_t used = value < lo ? lo : hi;
    engine::Log::Warning("Save file: " + field + " " + std::to_string(value) + " is outside " + std::to_string(lo) +
                         ".." + std::to_string(hi) + "; using " + std::to_string(used));
    return used;
}

} // namespace Fernwick::Data
