/*
 * Keeps the player's place in one league room: it reads the room and the player's record from the
 * Firebase database, ranks the room, and writes scores, nickname and online flag back.
 * SetCurrentUser has to come before SetLeagueAndRoom, which builds leagueUrl_ only for a valid
 * user id; an empty leagueUrl_ means no league. A database path needs a running season, then the
 * season key, then Reference. When the player is in the room just read, currentUser_ points at an
 * entry of room_, so a change to one shows in the other. Exceptions from awaited reads and writes
 * are logged and become a fallback result.
 */
#include "leagues/LeaderboardService.h"

#include <algorithm>

#include "cloud/IUserController.h"
#include "cloud/User.h"
#include "core/log/Log.h"
#include "core/tasks/Settle.h"
#include "core/tasks/Waits.h"
#include "core/time/DeviceClock.h"
#include "engine/loop/FrameLoop.h"
#include "leagues/ILeagueController.h"
#include "services/firebase/Database.h"

#include "core/log/Log.h"

namespace leagues {
namespace {

namespace fb = services::firebase;

// Seconds for the age of the room cache. Without a frame loop the clock stands at 0, so a room
// once read then stays current for any interval from 0 up.
double GameClock() { return engine::FrameLoop::HasCurrent() ? engine::Time::realtimeSinceStartup() : 0.0; }

core::UtcTime UtcNow() {
    return core::DeviceClock::Current().utcNow();
}

// With "/" and "." left out, an accepted text stays a single segment of a database path.
bool IsNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

bool IsName(const std::string& text, std::size_t maxLength) {
    return !text.empty() && text.size() <= maxLength && std::all_of(text.begin(), text.end(), IsNameCharacter);
}

} // namespace

// Either controller may be null: without the league controller leagues count as not running, and
// without the user controller a score addition finds no profile and fails.
LeaderboardService::LeaderboardService(std::shared_ptr<ILeagueController> leagueController,
                                       std::shared_ptr<cloud::IUserController> userController)
    : leagueController_(std::move(leagueController)), userController_(std::move(userController)) {}

// The limit of nine digits keeps std::stoi in SetLeagueAndRoom from overflowing: 999999999 is
// below the 32-bit maximum of 2147483647.
bool LeaderboardService::IsValidLeague(const std::string& league) {
    // A decimal number from 0 that fits 32 bits: no sign, no blanks, no path separators.
    if (league.empty() || league.size() > 9) return false;
    return std::all_of(league.begin(), league.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool LeaderboardService::IsValidRoom(const std::string& room) { return IsName(room, MaxRoomLength); }

bool LeaderboardService::IsValidUserId(const std::string& userId) { return IsName(userId, MaxUserIdLength); }

void LeaderboardService::SetCurrentUser(std::optional<std::string> userId, std::string username) {
    // A missing id becomes the empty string, which IsValidUserId refuses, so the next
    // SetLeagueAndRoom leaves the player in no league.
    currentUserId_ = userId.value_or(std::string());
    currentUsername_ = std::move(username);
}

core::Task<void> LeaderboardService::SetLeagueAndRoom(std::string league, std::string room) {
    // Room "-" or league "-1" marks a player without a league, which is a normal state and gets no
    // warning.
    if (room != "-" && league != "-1") {
        if (IsValidLeague(league) && IsValidRoom(room) && IsValidUserId(currentUserId_)) {
            // League "3" and room "ab12" give "3/ab12". The season part is left to Reference,
            // since it is read from the database later.
            leagueUrl_ = league + "/" + room;
            currentRoom_ = room;
            currentLeague_ = std::stoi(league);
        } else {
            // Someone else's texts: not repeated in the log.
            core::Log::Warning("LeaderboardService: the profile's league, room or user id is not valid; no league");
            leagueUrl_.clear();
        }
    } else {
        leagueUrl_.clear();
    }
    // This must follow the change of leagueUrl_: the presence goes to the room set above, and
    // nothing is written when the url is empty.
    auto online = SetUserOnlineStatus(true);
    co_await online;
}

// Leagues run while the season end lies in the future. No controller, no known end or a failed
// read all count as not running. The answer also stays in isAvailable_, so IsLeaguesActive can
// report the latest result without a read.
core::Task<bool> LeaderboardService::GetIsAvailable() {
    try {
        auto read = leagueController_ ? leagueController_->GetLeagueEndTime(0)
                                      : core::Tasks::FromResult(std::optional<core::UtcTime>());
        auto end = co_await read;
        isAvailable_ = end.has_value() && *end > UtcNow();
    } catch (const std::exception& e) {
        core::Log::Warning(std::string("LeaderboardService: the availability check failed: ") + e.what());
        isAvailable_ = false;
    }
    co_return isAvailable_;
}

core::Task<bool> LeaderboardService::CheckIsLeaguesActive() {
    auto available = GetIsAvailable();
    const bool running = co_await available;
    co_return running;
}

// The season key, or "-1" when there is none to use. The running check comes before the cached
// key, so a finished season gives "-1" even if its key is known. A key once read is reused for the
// life of the object; a failed read stores nothing and the next call tries again.
core::Task<std::string> LeaderboardService::GetCurrentLeaguePath() {
    auto available = GetIsAvailable();
    const bool running = co_await available;
    if (!running) co_return std::string("-1");
    if (!currentLeaguePath_.empty()) co_return currentLeaguePath_;
    try {
        auto read = fb::FirebaseDatabase::DefaultInstance().GetReference("LeagueRefs").GetValueAsync();
        auto snapshot = co_await read;
        const auto& value = snapshot.Value();
        if (!value.is_object() || !value.contains("curr")) throw std::runtime_error("no current season key");
        const auto& curr = value["curr"];
        // The key may be stored as text or as a number: dump turns the number 12 into "12". An
        // object or a list gives brackets, which the name check below refuses.
        const std::string key = curr.is_string() ? curr.get<std::string>() : curr.dump();
        // The season key becomes a path segment too.
        if (!IsName(key, MaxRoomLength)) throw std::runtime_error("the season key is not valid");
        currentLeaguePath_ = key;
        co_return currentLeaguePath_;
    } catch (const std::exception& e) {
        core::Log::Warning(std::string("LeaderboardService: the season key could not be read: ") + e.what());
    }
    co_return std::string("-1");
}

std::optional<fb::DatabaseReference> LeaderboardService::Reference(const std::string& seasonKey,
                                                                   const std::string& suffix) const {
    if (leagueUrl_.empty()) return std::nullopt;
    // Season "12", url "3/ab12" and suffix "/u1/o" lead to Leagues, League_12, 3, ab12, u1, o, one
    // child per piece.
    std::string url = "League_" + seasonKey + "/" + leagueUrl_ + suffix;
    // Split at every "/", keeping empty pieces: an empty piece means no reference.
    fb::DatabaseReference ref = fb::FirebaseDatabase::DefaultInstance().GetReference("Leagues");
    std::size_t start = 0;
    while (true) {
        const auto slash = url.find('/', start);
        const std::string piece = url.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // An empty user id makes the suffix "/" and so an empty last piece; stopping here keeps a
        // call meant for one record from addressing the whole room.
        if (piece.empty()) return std::nullopt;
        ref = ref.Child(piece);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return ref;
}

bool LeaderboardService::HasRoomCache(float roomCheckInterval) const {
    // The same age test as in FetchRoom: after a read at 100 with an interval of 60, the cache
    // holds up to and including 160.
    return GameClock() <= lastRoomCheckTime_ + roomCheckInterval && room_ != nullptr;
}

void LeaderboardService::OrderAndSetRank(LeaderboardRoom& room) {
    // 70 points come before 50, and of two players with 50 the one with 2 games comes before the
    // one with 3. The user id settles what is left, so the order doesn't depend on how the records
    // arrived.
    std::stable_sort(room.begin(), room.end(), [](const auto& a, const auto& b) {
        if (a->Score() != b->Score()) return a->Score() > b->Score();
        if (a->PlayedGame() != b->PlayedGame()) return a->PlayedGame() < b->PlayedGame();
        return a->UserId() < b->UserId();
    });
    for (std::size_t i = 0; i < room.size(); ++i)
        room[i]->SetRank(static_cast<std::int32_t>(i + 1));
}

// The reference under the player's room (`suffix` appended) while leagues run and the player is in a
// room; none otherwise.
core::Task<std::optional<fb::DatabaseReference>> LeaderboardService::RunningRoomReference(std::string suffix) {
    // `suffix` is taken by value because callers build it as a temporary and await the task in a
    // later statement, when a reference to it would no longer be valid.
    auto available = GetIsAvailable();
    const bool running = co_await available;
    if (!running) co_return std::nullopt;
    auto path = GetCurrentLeaguePath();
    const std::string key = co_await path;
    if (key == "-1") co_return std::nullopt;
    co_return Reference(key, suffix);
}

// Returns the room kept in memory while it is fresh enough, otherwise reads it again. Without a
// league, without a running season or after a failed read the caller gets a new empty list, while
// room_ and its time stay as they were, so the next call may try again.
core::Task<std::shared_ptr<LeaderboardRoom>> LeaderboardService::FetchRoom(float roomCheckInterval) {
    if (lastRoomCheckTime_ + roomCheckInterval >= GameClock()) co_return room_;
    if (leagueUrl_.empty()) co_return std::make_shared<LeaderboardRoom>();
    try {
        auto find = RunningRoomReference("");
        auto ref = co_await find;
        if (!ref) co_return std::make_shared<LeaderboardRoom>();
        auto read = ref->GetValueAsync();
        auto snapshot = co_await read;
        auto list = std::make_shared<LeaderboardRoom>();
        if (snapshot.Exists() && snapshot.ChildrenCount() > 0) {
            // A child that gives no user is skipped, so it takes no rank.
            for (const auto& child : snapshot.Children())
                if (auto user = BaseLeaderboardUser::CreateScoreFromSnapshot(&child)) list->push_back(user);
            OrderAndSetRank(*list);
        }
        // The player is looked up anew in each list read. If the room has no record of the player,
        // currentUser_ stays empty and FetchUser goes to the database.
        currentUser_.reset();
        for (const auto& user : *list)
            if (user->UserId() == currentUserId_) {
                currentUser_ = user;
                break;
            }
        room_ = list;
        // Stamped only after a successful read, so a failure doesn't start a new interval.
        lastRoomCheckTime_ = GameClock();
        co_return list;
    } catch (const std::exception& e) {
        core::Log::Warning(std::string("LeaderboardService: the room could not be read: ") + e.what());
    }
    co_return std::make_shared<LeaderboardRoom>();
}

std::shared_ptr<ILeaderboardUser> LeaderboardService::Placeholder() const {
    // A stand-alone user with score 0 that is not part of room_, so it takes no place in the
    // ranking.
    return std::make_shared<BaseLeaderboardUser>(currentUserId_, currentUsername_, std::int64_t{0});
}

// Prefers the user in memory and reads the single record otherwise. It doesn't store what it read;
// callers put the result into currentUser_ themselves. The result can be null when the record
// can't be turned into a user, so they check for it.
core::Task<std::shared_ptr<ILeaderboardUser>> LeaderboardService::FetchUser() {
    if (currentUser_) co_return currentUser_;
    if (leagueUrl_.empty()) co_return Placeholder();
    try {
        auto find = RunningRoomReference("/" + currentUserId_);
        auto ref = co_await find;
        if (!ref) co_return Placeholder();
        auto read = ref->GetValueAsync();
        auto snapshot = co_await read;
        co_return BaseLeaderboardUser::CreateScoreFromSnapshot(&snapshot);
    } catch (const std::exception& e) {
        core::Log::Warning(std::string("LeaderboardService: the player's record could not be read: ") + e.what());
    }
    co_return Placeholder();
}

core::Task<bool> LeaderboardService::AddScore(std::int64_t score) {
    // One at a time, in call order: each addition starts from what the previous one wrote.
    const std::uint64_t ticket = nextTicket_++;
    if (serving_ != ticket) {
        std::function<bool()> myTurn = [this, ticket] { return serving_ == ticket; };
        co_await core::Tasks::WaitUntil(myTurn);
    }
    // The destructor passes the turn on at every way out, exceptions included; otherwise all later
    // tickets would wait forever. It is created after the wait so that a queued call can't advance
    // the counter early.
    struct Next {
        std::uint64_t& serving;
        ~Next() { ++serving; }
    } next{serving_};
    auto add = AddScoreNow(score);
    const bool added = co_await add;
    co_return added;
}

// Must run only under a ticket from AddScore, because it reads the old score, waits, and then
// writes the sum. False means no league or a failed addition; a season that isn't running gives
// true, with nothing written.
core::Task<bool> LeaderboardService::AddScoreNow(std::int64_t score) {
    if (!IsInLeague()) co_return false;
    try {
        auto available = GetIsAvailable();
        const bool running = co_await available;
        if (!running) co_return true;
        auto path = GetCurrentLeaguePath();
        const std::string key = co_await path;
        if (key == "-1") co_return false;
        if (userController_) {
            auto fetch = userController_->SoftFetch(42);
            co_await fetch;
        }
        auto profile = userController_ ? userController_->User() : nullptr;
        if (!profile) throw std::runtime_error("no profile");
        // The profile may name another room than the one held here. The switch has to finish
        // before Reference below uses leagueUrl_, and a successful room read replaces
        // currentUser_, so the sum starts from the record in the new room.
        if (profile->Room() != currentRoom_) {
            core::Log::Info("Data changed");
            auto set = SetLeagueAndRoom(std::to_string(profile->League()), profile->Room());
            co_await set;
            auto fetch = FetchRoom(0);
            co_await fetch;
        } else {
            core::Log::Info("Data Same");
        }
        auto ref = Reference(key, "/" + currentUserId_);
        if (!ref) co_return false;
        auto own = FetchUser();
        currentUser_ = co_await own;
        if (!currentUser_) throw std::runtime_error("the player has no valid record in the room");
        // A record of 120 points and 4 games with 30 points added becomes 150 points and 5 games.
        const std::int64_t newScore = currentUser_->Score() + score;
        const std::int32_t newGames = currentUser_->PlayedGame() + 1;
        const std::string nick = profile->Nick().empty() ? profile->DefaultNick() : profile->Nick();
        // Setting a value in Firebase replaces the whole node, so a field left out here would be
        // erased from the record.
        core::Json record{{"n", nick},
                          {"s", newScore},
                          {"pG", newGames},
                          {"o", true},
                          {"cWS", profile->CurrentWinStreak()},
                          {"a", profile->CurrentAvatar()}};
        auto write = ref->SetValueAsync(record);
        co_await write;
        // Memory changes only after the write has succeeded. If this user is an entry of room_,
        // the ranking below moves it to its new place without another read.
        currentUser_->SetScore(newScore);
        currentUser_->SetPlayedGame(newGames);
        OrderAndSetRank(*room_);
        co_return true;
    } catch (const std::exception& e) {
        core::Log::Warning(std::string("LeaderboardService: the score could not be added: ") + e.what());
    }
    co_return false;
}

core::Task<void> LeaderboardService::SetUserOnlineStatus(bool status) {
    if (!IsInLeague()) co_return;
    try {
        // The path ends at the flag itself, so the rest of the record is untouched.
        auto find = RunningRoomReference("/" + currentUserId_ + "/o");
        auto ref = co_await find;
        if (!ref) co_return;
        auto write = ref->SetValueAsync(status);
        // Not awaited: the caller goes on without waiting for the database to confirm.
        write.Forget();
        // Left with the server, which sets the flag to false when the connection drops, even if
        // the game had no chance to do so.
        ref->OnDisconnect().SetValue(false);
    } catch (const std::exception& e) {
        core::Log::Warning(std::string("LeaderboardService: the presence could not be written: ") + e.what());
    }
}

core::Task<void> LeaderboardService::SetUsername(std::string username) {
    if (username == currentUsername_) co_return;
    if (leagueUrl_.empty()) co_return;
    try {
        auto find = RunningRoomReference("/" + currentUserId_ + "/n");
        auto ref = co_await find;
        if (!ref) co_return;
        currentUsername_ = username;
        auto write = ref->SetValueAsync(username);
        co_await write;
        // The user in memory may still have the old name; when it is an entry of room_, the cached
        // room shows the new name as well.
        auto own = FetchUser();
        currentUser_ = co_await own;
        if (currentUser_) currentUser_->SetUsername(username);
    } catch (const std::exception& e) {
        core::Log::Warning(std::string("LeaderboardService: the nickname could not be written: ") + e.what());
    }
}

// True means no record was left to remove or the removal succeeded; false means the removal itself
// failed, and the local copies are then kept.
core::Task<bool> LeaderboardService::DeleteUserRecord() {
    if (!IsInLeague() || currentUserId_.empty()) co_return true;
    auto find = RunningRoomReference("/" + currentUserId_);
    auto ref = co_await find;
    if (!ref) co_return true; // no running season holds a record
    auto remove = ref->RemoveValueAsync();
    // Settle hands a failure back as a value, so it is handled here without a try block.
    auto removed = co_await core::Tasks::Settle(std::move(remove));
    if (!removed) {
        core::Log::Warning("LeaderboardService: the room record could not be removed: " + removed.ErrorText());
        co_return false;
    }
    currentUser_.reset();
    room_ = std::make_shared<LeaderboardRoom>();
    // Back to the starting value, which makes the cache look old: with an interval of 60 the empty
    // room is served up to clock 18 and read again after that.
    lastRoomCheckTime_ = -42;
    co_return true;
}

} // namespace leagues
