/*
 * Reads the system time and converts it to local calendar fields, using localtime_r because it
 * fills the caller's own buffer.
 */
#include "engine/platform/SystemClock.h"

#include <ctime>

namespace engine {

DateTime SystemClock::Now() const {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    DateTime t;
    // tm counts years from 1900 and months from 0.
    t.year = local.tm_year + 1900;
    t.month = local.tm_mon + 1;
    t.day = local.tm_mday;
    t.hour = local.tm_hour;
    t.minute = local.tm_min;
    t.second = local.tm_sec > 59 ? 59 : local.tm_sec;  // a leap second reads as :59
    return t;
}

} // namespace engine
