/*
 * Turns time spans into short texts. Split breaks a span into days, hours, minutes and seconds,
 * and the formatters test these from the largest unit down, so each branch relies on the larger
 * units having failed the test. Numbers are all written through N, which keeps their formatting
 * the same across the functions.
 */
#include "foundation/utils/TimeFormatting.h"

#include <cstdint>

#include "foundation/utils/NumberCulture.h"

namespace foundation {
namespace {
using std::chrono::duration_cast;

struct Parts {
    std::int64_t days, hours, minutes, seconds;
    double totalDays;
};

Parts Split(std::chrono::nanoseconds span) {
    using namespace std::chrono;
    using Days = duration<std::int64_t, std::ratio<86400>>;
    const auto d = duration_cast<Days>(span);
    // Each step takes off the larger units first, so 90061 seconds splits into 1 day, 1 hour, 1
    // minute and 1 second.
    const auto h = duration_cast<hours>(span - d);
    const auto m = duration_cast<minutes>(span - d - h);
    const auto s = duration_cast<seconds>(span - d - h - m);
    const double totalSeconds = duration<double>(span).count();
    return {d.count(), h.count(), m.count(), s.count(), totalSeconds / 86400.0};
}

std::string N(std::int64_t value) {
    return numbertext::FormatInteger(value);
}
} // namespace

std::string TimeFormat(std::chrono::nanoseconds span, bool isShort) {
    const Parts p = Split(span);
    if (p.totalDays >= 1) return N(p.days) + "d " + N(p.hours) + (isShort ? "h" : "hr");
    // The second unit is written even when it is zero: exactly two hours gives "2h 0m".
    if (p.hours >= 1) return N(p.hours) + (isShort ? "h " : "hr ") + N(p.minutes) + (isShort ? "m" : "min");
    if (p.minutes >= 1)
        return N(p.minutes) + (isShort ? "m " : "min ") + N(p.seconds) + (isShort ? "s" : "sec");
    return N(p.seconds) + (isShort ? "s" : "sec");
}

std::string TimeFormatSingleElement(std::chrono::nanoseconds span) {
    const Parts p = Split(span);
    // The remainder is dropped, not rounded: 47 hours reads "1 day".
    if (p.totalDays >= 1) return N(p.days) + (p.days == 1 ? " day" : " days");
    if (p.hours >= 1) return N(p.hours) + (p.hours == 1 ? " hour" : " hours");
    if (p.minutes >= 1) return N(p.minutes) + (p.minutes == 1 ? " minute" : " minutes");
    return N(p.seconds) + " seconds";
}

std::string ShortTimeFormatColon(std::chrono::nanoseconds span) {
    const Parts p = Split(span);
    // Minutes come from the whole span, not from p.minutes: 3723 seconds gives 62 minutes and the
    // component 3.
    return N(duration_cast<std::chrono::minutes>(span).count()) + ":" + N(p.seconds);
}

std::string TimeFormatSingleElementShort(std::chrono::nanoseconds span) {
    const Parts p = Split(span);
    if (p.days >= 1) return N(p.days) + "d";
    if (p.hours >= 1) return N(p.hours) + "h";
    if (p.minutes >= 1) return N(p.minutes) + "m";
    if (p.seconds >= 1) return N(p.seconds) + "s";
    return "0";
}

std::chrono::nanoseconds TimeRemaining(const core::Clock& clock, core::UtcTime timestamp) {
    return duration_cast<std::chrono::nanoseconds>(clock.utcNow() - timestamp);
}

} // namespace foundation
