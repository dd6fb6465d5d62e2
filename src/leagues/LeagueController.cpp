/*
 * Answers questions about leagues and the season end from memory when it can, and from the
 * database otherwise. GetLeagues fills a list sorted by id, and GetLeagueByID uses the id as a
 * position in that list, loading it first when it is empty. The season end has a second fallback,
 * the text stored in the player preferences after the last good read. Failed reads are logged and
 * answered with an empty list, a default League or the NoEndTime moment instead of an exception.
 */
#include "leagues/LeagueController.h"

#include <algorithm>

#include "core/log/Log.h"
#include "core/tasks/Combinators.h"
#include "core/time/DateTimeText.h"
#include "engine/loop/FrameLoop.h"
#include "engine/prefs/PlayerPrefs.h"
#include "services/firebase/Database.h"

namespace leagues {
namespace {

namespace fb = services::firebase;

// Without a running frame loop the offset is 0, so the end time text is then parsed as if local
// time were UTC.
int UtcOffsetSeconds() {
    return engine::FrameLoop::HasCurrent() ? engine::FrameLoop::Current().clock().utcOffsetSeconds() : 0;
}

std::optional<core::UtcTime> ParseEndTime(const std::string& text) {
    // Empty text is what an unset preference is taken for, and "-1" marks a season without an end;
    // neither reaches the date parser.
    if (text.empty() || text == "-1") return std::nullopt;
    return core::ParseDateTimeText(text, UtcOffsetSeconds());
}

} // namespace

// Firebase expects persistence to be chosen before the database is otherwise used, so the
// controller should be built ahead of other database calls.
LeagueController::LeagueController() { fb::FirebaseDatabase::DefaultInstance().SetPersistenceEnabled(true); }

core::UtcTime LeagueController::NoEndTime() {
    return core::UtcTime(std::chrono::sys_days(std::chrono::year(1900) / 1 / 1));
}

core::Task<std::vector<League>> LeagueController::GetLeagues(bool force, core::CancellationToken cancellation) {
    if (!leagues_.empty() && !force) co_return leagues_;
    try {
        auto read = fb::FirebaseDatabase::DefaultInstance().GetReference(LeagueInfoRef).GetValueAsync();
        auto guarded = core::Tasks::WithCancellation(read, cancellation);
        auto snapshot = co_await guarded;
        // An empty answer is not kept, so the next call reads again. A forced read that comes back
        // empty or fails also leaves the earlier list in place for later unforced calls.
        if (!snapshot.Exists() || snapshot.ChildrenCount() == 0) co_return std::vector<League>();
        std::vector<League> read_;
        for (const auto& child : snapshot.Children())
            if (auto league = League::LeagueCreator(&child)) read_.push_back(*league);
        // GetLeagueByID depends on this order: position 4 holds league 4 as long as the ids run 0,
        // 1, 2 and so on without a gap.
        std::sort(read_.begin(), read_.end(), [](const League& a, const League& b) { return a.id < b.id; });
        leagues_ = read_;
        co_return read_;
    } catch (const std::exception& e) {
        core::Log::Warning(std::string("LeagueController: the league definitions could not be read: ") + e.what());
    }
    co_return std::vector<League>();
}

core::Task<League> LeagueController::GetLeagueByID(std::int32_t leagueId, core::CancellationToken cancellation) {
    // The default League has id 0 and no title, and LeaderboardTypeOf places id 0 in Bronze, so
    // callers cannot tell this answer from a league by its tier.
    if (leagueId < 0) co_return League();
    try {
        if (leagues_.empty()) {
            auto read = GetLeagues(false, cancellation);
            co_await read;
        }
        if (static_cast<std::size_t>(leagueId) < leagues_.size()) co_return leagues_[static_cast<std::size_t>(leagueId)];
        core::Log::Warning("LeagueController: no league at position " + std::to_string(leagueId));
    } catch (const std::exception& e) {
        core::Log::Warning(std::string("LeagueController: the league could not be found: ") + e.what());
    }
    co_return League();
}

core::Task<std::optional<core::UtcTime>> LeagueController::GetLeagueEndTime(std::int32_t leaderboardId,
                                                                             core::CancellationToken cancellation) {
    if (leagueEndTime_) co_return leagueEndTime_;
    core::Log::Info("GetLeagueEndTime Start");
    const std::string key = "LeagueEndTime_" + std::to_string(leaderboardId);
    bool failed = false;
    try {
        auto read = fb::FirebaseDatabase::DefaultInstance()
                        .GetReference(std::string(LeaguesEndTime) + "/" + std::to_string(leaderboardId))
                        .GetValueAsync();
        auto guarded = core::Tasks::WithCancellation(read, cancellation);
        auto snapshot = co_await guarded;
        if (snapshot.Exists()) {
            const std::string text =
                snapshot.Value().is_string() ? snapshot.Value().get<std::string>() : snapshot.Value().dump();
            if (auto time = ParseEndTime(text)) {
                core::Log::Info("LeagueController: " + key + " " + text + " " + core::FormatUtcDateTime(*time));
                engine::PlayerPrefs::SetString(key, text);
                leagueEndTime_ = *time;
                co_return leagueEndTime_;
            }
        }
    } catch (const std::exception& e) {
        core::Log::Warning(std::string("LeagueController: the season end could not be read: ") + e.what());
        failed = true;
    }
    // The stored text counts only when the read threw. A database that answers with no node or
    // "-1" has spoken, and NoEndTime is returned instead. The stored moment is not put in
    // leagueEndTime_, so the next call tries the database again.
    if (failed) {
        if (auto stored = ParseEndTime(engine::PlayerPrefs::GetString(key))) {
            core::Log::Info("LeagueController: the stored season end is used: " + core::FormatUtcDateTime(*stored));
            co_return stored;
        }
    }
    co_return NoEndTime();
}

core::Task<bool> LeagueController::ChangeLeagueAndRoom(std::int32_t league, std::string room,
                                                       core::CancellationToken cancellation) {
    (void)league;
    (void)room;
    (void)cancellation;
    co_return true;
}

} // namespace leagues
