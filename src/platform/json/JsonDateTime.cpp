/*
 * Converts date-times to and from ISO 8601 text, and through that text to and from JSON. Parsing
 * moves one position through the text with small readers that advance it only on success, checks
 * the ranges, and builds a value only once all the text is used up. Formatting writes the same
 * layout, so its fraction and offset rules must stay in step with the parser.
 */
#include "platform/json/JsonDateTime.h"

#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

// 2000 is a leap year, 1900 is not.
bool IsLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must already be 1 to 12, since it indexes the table.
int DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : days[month - 1];
}

// Reads exactly `count` digits at `pos`.
bool Digits(std::string_view text, size_t& pos, size_t count, int& out) {
    // On failure `pos` stays put, but `out` may hold a partial number.
    if (pos + count > text.size()) return false;
    out = 0;
    for (size_t i = 0; i < count; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    pos += count;
    return true;
}

bool Expect(std::string_view text, size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

std::string FormatIsoDateTime(const LocalDateTime& time) {
    const LocalDateTime::Fields f = time.ToFields();
    char buffer[64];
    int n = std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", f.year, f.month, f.day,
                          f.hour, f.minute, f.second);
    std::string out(buffer, static_cast<size_t>(n));
    if (f.subTicks != 0) {
        // The padding to seven digits keeps the place value: 1234500 gives ".1234500", trimmed to
        // ".12345", while 5 gives ".0000005". Because the value is not 0, a digit remains after
        // the point.
        std::snprintf(buffer, sizeof buffer, ".%07lld", static_cast<long long>(f.subTicks));
        std::string fraction = buffer;
        fraction.erase(fraction.find_last_not_of('0') + 1);
        out += fraction;
    }
    // The sign is written apart from the hours, as -30 minutes has an hour part of 0 and would
    // lose it: -30 gives "-00:30" and -210 gives "-03:30".
    const int offset = std::abs(time.offsetMinutes);
    n = std::snprintf(buffer, sizeof buffer, "%c%02d:%02d", time.offsetMinutes < 0 ? '-' : '+', offset / 60,
                      offset % 60);
    out.append(buffer, static_cast<size_t>(n));
    return out;
}

std::optional<LocalDateTime> ParseIsoDateTime(std::string_view text) {
    size_t pos = 0;
    int year, month, day, hour, minute, second;
    if (!Digits(text, pos, 4, year) || !Expect(text, pos, '-') || !Digits(text, pos, 2, month) ||
        !Expect(text, pos, '-') || !Digits(text, pos, 2, day) || !Expect(text, pos, 'T') ||
        !Digits(text, pos, 2, hour) || !Expect(text, pos, ':') || !Digits(text, pos, 2, minute) ||
        !Expect(text, pos, ':') || !Digits(text, pos, 2, second))
        return std::nullopt;
    // The month tests must stand before DaysInMonth, which relies on them through the
    // short-circuit. A leap second written as 60 is refused.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 ||
        minute > 59 || second > 59)
        return std::nullopt;

    int64_t subTicks = 0;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        int digits = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            // An eighth digit is refused rather than rounded away.
            if (++digits > 7) return std::nullopt;
            subTicks = subTicks * 10 + (text[pos++] - '0');
        }
        if (digits == 0) return std::nullopt;
        // Scales a short fraction up to seven digits: ".5" reads as 5 and becomes 5000000.
        for (; digits < 7; ++digits) subTicks *= 10;
    }

    int offsetMinutes = 0;
    // When there is no 'Z', Expect leaves `pos` where it was, so the sign can be read from the
    // same place.
    if (Expect(text, pos, 'Z')) {
        offsetMinutes = 0;
    } else {
        if (pos >= text.size() || (text[pos] != '+' && text[pos] != '-')) return std::nullopt;
        const int sign = text[pos++] == '-' ? -1 : 1;
        int offsetHours, offsetMins;
        // The limit applies to the total in minutes: "14:00" is 840 and passes, "14:01" is 841 and
        // fails.
        if (!Digits(text, pos, 2, offsetHours) || !Expect(text, pos, ':') ||
            !Digits(text, pos, 2, offsetMins) || offsetMins > 59 || offsetHours * 60 + offsetMins > 14 * 60)
            return std::nullopt;
        // The sign covers hours and minutes alike: "-03:30" gives -210.
        offsetMinutes = sign * (offsetHours * 60 + offsetMins);
    }
    if (pos != text.size()) return std::nullopt;
    return LocalDateTime::FromFields(year, month, day, hour, minute, second, subTicks, offsetMinutes);
}

void to_json(Json& json, const LocalDateTime& time) {
    json = FormatIsoDateTime(time);
}

// `out` is assigned only after a full parse, so a wrong type or bad text leaves it as it was.
bool ReadValue(const Json& value, LocalDateTime& out) {
    if (!value.is_string()) return false;
    const auto parsed = ParseIsoDateTime(value.get_ref<const std::string&>());
    if (!parsed) return false;
    out = *parsed;
    return true;
}

}  // namespace engine
