/*
 * Converts between calendar fields, fixed-form text and a count of seconds. Both day conversions
 * use years that start in March, which puts the leap day last, and eras of 400 years or 146097
 * days. Parse checks the layout, then the digits, then the ranges; ToSeconds and FromSeconds check
 * no ranges.
 */
#include "engine/platform/DateTime.h"

#include <charconv>
#include <cstdio>

namespace engine {
namespace {
// Days from 1970-01-01 to y-m-d of the proleptic Gregorian calendar (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // January and February count as months 10 and 11 of the year before. 1970-01-01 gives y 1969,
    // era 4, yoe 369, doy 306 and doe 135080, and 584388 + 135080 - 719468 is 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + int64_t(doe) - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    // mp counts from March = 0, so 10 and 11 become January and February, whose year is one higher
    // below.
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = int(int64_t(yoe) + era * 400 + (m <= 2));
}

int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : days[m - 1];
}

bool ReadField(std::string_view text, size_t at, size_t width, int& out) {
    if (at + width > text.size()) return false;
    // from_chars would accept a minus sign, or stop early at a non-digit and still succeed, so the
    // characters are checked first.
    for (size_t i = at; i < at + width; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    auto r = std::from_chars(text.data() + at, text.data() + at + width, out);
    return r.ec == std::errc();
}
} // namespace

std::string DateTime::ToString() const {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return buf;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    DateTime t;
    if (!ReadField(text, 0, 4, t.year) || !ReadField(text, 5, 2, t.month) || !ReadField(text, 8, 2, t.day) ||
        !ReadField(text, 11, 2, t.hour) || !ReadField(text, 14, 2, t.minute) || !ReadField(text, 17, 2, t.second))
        return std::nullopt;
    // The month test must come before DaysInMonth, which indexes its table with the month.
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysInMonth(t.year, t.month) || t.hour > 23 ||
        t.minute > 59 || t.second > 59)
        return std::nullopt;
    return t;
}

int64_t DateTime::ToSeconds() const {
    return DaysFromCivil(year, unsigned(month), unsigned(day)) * 86400 + int64_t(hour) * 3600 +
           int64_t(minute) * 60 + second;
}

DateTime DateTime::FromSeconds(int64_t seconds) {
    // Rounds down, not towards zero, so rest stays in 0..86399: -1 gives day -1 and rest 86399,
    // which is 1969-12-31 23:59:59.
    int64_t days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
    int64_t rest = seconds - days * 86400;
    DateTime t;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = int(rest / 3600);
    t.minute = int(rest / 60 % 60);
    t.second = int(rest % 60);
    return t;
}

} // namespace engine
