#include "cloud/cache/CacheEnvironment.h"

#include <charconv>
#include <chrono>

#include <fmt/format.h>

#include "core/time/DeviceClock.h"
#include "engine/app/Application.h"
#include "engine/files/Paths.h"

namespace cloud {

namespace {
constexpr const char* kFolderName = "/kgcache/";

bool ReadDigits(std::string_view text, std::size_t at, std::size_t count, int& out) {
    if (at + count > text.size()) return false;
    const char* begin = text.data() + at;
    const auto [end, error] = std::from_chars(begin, begin + count, out);
    return error == std::errc() && end == begin + count;
}
} // namespace

std::string CacheEnvironment::TempFolder() {
    return engine::Paths::temporaryCachePath() + kFolderName;
}

std::string CacheEnvironment::PersistentFolder() {
    return engine::Paths::persistentDataPath() + kFolderName;
}

core::UtcTime CacheEnvironment::UtcNow() {
    return core::DeviceClock::Current().utcNow();
}

std::string CacheEnvironment::AppVersion() {
    return engine::Application::version();
}

std::string FormatUtcTime(core::UtcTime time) {
    using namespace std::chrono;
    const auto ticks =
        duration_cast<duration<std::int64_t, std::ratio<1, 10'000'000>>>(time.time_since_epoch());
    const auto days = floor<std::chrono::days>(time);
    const year_month_day date(days);
    const hh_mm_ss clock(floor<seconds>(time - days));
    using Ticks = duration<std::int64_t, std::ratio<1, 10'000'000>>;
    const auto fraction =
        ticks.count() - duration_cast<Ticks>(floor<seconds>(time).time_since_epoch()).count();
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}Z", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                       clock.hours().count(), clock.minutes().count(), clock.seconds().count(), fraction);
}

std::optional<core::UtcTime> ParseUtcTime(std::string_view text) {
    using namespace std::chrono;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (text.size() < 20 || !ReadDigits(text, 0, 4, y) || text[4] != '-' || !ReadDigits(text, 5, 2, mo) ||
        text[7] != '-' || !ReadDigits(text, 8, 2, d) || text[10] != 'T' || !ReadDigits(text, 11, 2, h) ||
        text[13] != ':' || !ReadDigits(text, 14, 2, mi) || text[16] != ':' || !ReadDigits(text, 17, 2, s))
        return std::nullopt;
    std::size_t at = 19;
    std::int64_t fractionTicks = 0;
    if (text[at] == '.') {
        ++at;
        int digits = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            if (digits < 7) fractionTicks = fractionTicks * 10 + (text[at] - '0');
            ++digits;
            ++at;
        }
        if (digits == 0) return std::nullopt;
        for (int i = digits; i < 7; ++i)
            fractionTicks *= 10;
    }
    if (at + 1 != text.size() || text[at] != 'Z') return std::nullopt;
    const year_month_day date{year(y), month(static_cast<unsigned>(mo)), day(static_cast<unsigned>(d))};
    if (!date.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
    const auto ticks = duration<std::int64_t, std::ratio<1, 10'000'000>>(fractionTicks);
    return core::UtcTime(sys_days(date)) + hours(h) + minutes(mi) + seconds(s) +
           duration_cast<core::UtcTime::duration>(ticks);
}

} // namespace cloud
