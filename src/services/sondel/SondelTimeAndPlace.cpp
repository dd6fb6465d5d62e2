/*
 * Turns a clock value and a lookup key into ready reply bodies, keeping no state between calls.
 */
#include "services/sondel/SondelTimeAndPlace.h"

#include <chrono>

#include <fmt/format.h>

#include "services/crypto/Crypto.h"

namespace services {

std::string ServerTimeBody(std::int64_t nowMs) {
    using namespace std::chrono;
    // Floor rounds toward the past, also before the epoch: 1999 ms becomes second 1, and -1 ms
    // becomes second -1 rather than 0.
    const sys_seconds now = floor<seconds>(sys_time<milliseconds>(milliseconds(nowMs)));
    const auto day = floor<days>(now);
    const year_month_day date{day};
    const hh_mm_ss<seconds> time{now - day};
    const auto text = fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", static_cast<int>(date.year()),
                                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                                  time.hours().count(), time.minutes().count(), time.seconds().count());
    return core::WriteJson(core::Json(text));
}

GeoLocationAnswer GeoLocationFor(const std::string& key, const std::string& expectedKey, const std::string& country) {
    // The empty test is needed on its own, since an empty key could otherwise match an expected
    // key that is not set.
    if (expectedKey.empty() || !crypto::ConstantTimeEquals(key, expectedKey))
        return {403, core::Json{{"status", "fail"}, {"message", "invalid key"}}};
    return {200, core::Json{{"status", "success"}, {"country", country}}};
}

} // namespace services
