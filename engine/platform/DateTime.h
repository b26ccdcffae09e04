#pragma once
// A local calendar date and time to the second, as the wall clock gives it. Differences are
// taken on the calendar (a day is 86400 s), so a daylight-saving change never makes a
// stored time look an hour off.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct DateTime {
    int year = 1970;
    int month = 1;   // 1..12
    int day = 1;     // 1..31
    int hour = 0;    // 0..23
    int minute = 0;  // 0..59
    int second = 0;  // 0..59

    // "YYYY-MM-DD HH:MM:SS"; Parse reads exactly that form back (nullopt otherwise).
    std::string ToString() const;
    static std::optional<DateTime> Parse(std::string_view text);

    // Seconds since 1970-01-01 00:00:00 of the same calendar.
    int64_t ToSeconds() const;
    static DateTime FromSeconds(int64_t seconds);
    DateTime AddSeconds(int64_t seconds) const { return FromSeconds(ToSeconds() + seconds); }
    // this − other, in seconds (negative when this is earlier).
    int64_t SecondsSince(const DateTime& other) const { return ToSeconds() - other.ToSeconds(); }

    bool operator==(const DateTime&) const = default;
    auto operator<=>(const DateTime& o) const { return ToSeconds() <=> o.ToSeconds(); }
};

} // namespace engine
