#include <chrono>

#include "engine/loop/FrameLoop.h"
#include "framework/logging/KorvelLog.h"
#include "framework/session/BannedPlayerText.h"
#include "framework/session/IBannedPlayerPresenter.h"

namespace framework {

bool LogBannedPlayerPresenter::ShowBan(const std::string& reason, Sondel::DateTimeOffset until) {
    using namespace std::chrono;
    const auto now = time_point_cast<milliseconds>(engine::FrameLoop::HasCurrent() ? engine::Time::utcNow()
                                                                                   : system_clock::now());
    const std::string line = std::string(BannedPlayerTitle) + ": " + BannedPlayerText(reason, until, now);
    if (debugAdapter_)
        debugAdapter_->LogWarning(Tag, line);
    else
        KorvelLog::LogWarning(Tag, line);
    return true;
}

} // namespace framework
