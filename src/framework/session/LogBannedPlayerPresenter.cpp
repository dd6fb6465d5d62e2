/*
 * Turns a ban into one warning made of the title and the ban text, timed against the device clock,
 * and sends it to the injected log adapter or, without one, to KorvelLog.
 */
#include <chrono>

#include "core/time/DeviceClock.h"
#include "framework/logging/KorvelLog.h"
#include "framework/session/BannedPlayerText.h"
#include "framework/session/IBannedPlayerPresenter.h"

namespace framework {

bool LogBannedPlayerPresenter::ShowBan(const std::string& reason, Sondel::DateTimeOffset until) {
    using namespace std::chrono;
    // The ban text counts in milliseconds, so the clock reading is brought to that precision
    // first.
    const auto now = time_point_cast<milliseconds>(core::DeviceClock::Current().utcNow());
    const std::string line = std::string(BannedPlayerTitle) + ": " + BannedPlayerText(reason, until, now);
    if (debugAdapter_)
        debugAdapter_->LogWarning(Tag, line);
    else
        KorvelLog::LogWarning(Tag, line);
    return true;
}

} // namespace framework
