#include "foundation/locator/ServerTime.h"

#include <cmath>
#include <cstdio>

#include <fmt/format.h>

#include "core/log/Log.h"
#include "core/time/DeviceClock.h"

namespace foundation {

namespace {
using namespace std::chrono;
}

std::optional<ServerTime::Date> ServerTime::Parse(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char sep = 0;
    int consumed = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d%n", &y, &mo, &d, &sep, &h, &mi, &s, &consumed) !=
        7)
        return std::nullopt;
    if (sep != ' ' && sep != 'T') return std::nullopt;
    std::string rest = text.substr(static_cast<std::size_t>(consumed));
    if (!rest.empty() && rest != "Z") return std::nullopt;
    const year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    if (!date.ok() || h > 23 || mi > 59 || s > 59 || h < 0 || mi < 0 || s < 0) return std::nullopt;
    return sys_days{date} + hours{h} + minutes{mi} + seconds{s};
}

std::string ServerTime::Format(Date date) {
    const auto secs = floor<seconds>(date);
    const auto days = floor<std::chrono::days>(secs);
    const year_month_day ymd{days};
    const hh_mm_ss<seconds> time{secs - days};
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", static_cast<int>(ymd.year()),
                       static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                       time.hours().count(), time.minutes().count(), time.seconds().count());
}

ServerTime::Date ServerTime::ServerDate() const {
    auto parsed = Parse(serverTime);
    Date base;
    if (parsed) {
        base = *parsed;
    } else {
        core::Log::Error("ServerTime: '" + serverTime + "' is not a date and time; using the device clock");
        base = core::DeviceClock::Current().utcNow();
    }
    const auto delta = duration_cast<system_clock::duration>(duration<double>(localDeltaTime));
    return base + delta;
}

std::int64_t ServerTime::ToTicks(Date date) {
    return kUnixEpochTicks +
           duration_cast<duration<std::int64_t, std::ratio<1, 10000000>>>(date.time_since_epoch()).count();
}

std::int64_t ServerTime::ServerTick() const {
    return ToTicks(ServerDate());
}

} // namespace foundation
