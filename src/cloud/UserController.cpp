/*
 * Keeps the player's in-memory profile and its Firestore document in step. Construct comes first:
 * it sets the record that the other methods use and routes currency changes to ModifyCurrency.
 * FetchUserData fills the record from the guest copy or from the document, and OnSignedIn turns a
 * guest's record into an account's. A typical update changes the record, asks MayWrite, then hands
 * the changed keys to SendMerge, which logs a failed write and returns false. FetchUserData also
 * sets _profileKnown; while it is false, level results leave out values computed from a record
 * that may hold defaults.
 */
#include "cloud/UserController.h"

#include <chrono>
#include <exception>
#include <limits>
#include <optional>

#include "cloud/profile/Constants.h"
#include "cloud/profile/CrashReport.h"
#include "cloud/profile/DailyPlayDays.h"
#include "core/log/Log.h"
#include "core/tasks/Combinators.h"
#include "core/tasks/Settle.h"
#include "engine/loop/FrameLoop.h"
#include "foundation/config/StandardSetupConfigs.h"
#include "foundation/locator/KorvelFrameworkWrapper.h"
#include "foundation/locator/ServerTime.h"
#include "services/firebase/Auth.h"
#include "services/firebase/FieldValue.h"
#include "services/firebase/Firestore.h"

namespace cloud {
namespace {

namespace fb = services::firebase;
using K = Constants;

// How long a signed-in profile read waits for the server before the device's copy is used.
constexpr double kServerReadLimitSeconds = 3.0;

// Log writes the failure to the log; Crash does that and also passes the exception to ReportCrash.
enum class OnFailure { Log, Crash };

std::string S(std::string_view key) {
    return std::string(key);
}

fb::DocumentReference UserDocument(const std::string& id) {
    return fb::FirebaseFirestore::DefaultInstance().Collection(S(K::UsersCollection)).Document(id);
}

// Missing configs count as an inactive leaderboard.
bool LeaderboardActive() {
    const auto configs = foundation::KorvelFrameworkWrapper::Configs();
    return configs && configs->Data()->LeaderboardActive();
}

// The device's UTC clock in the same tick unit as the server time, used when no server time can be
// had.
std::int64_t LocalTick() {
    return foundation::ServerTime::ToTicks(engine::Time::utcNow());
}

// One merge of changed keys, stamped "LastUpdateTime" with the server time when `stamp` is set, then
// (with `dayMap`) the field update of the whole day map. A coroutine of its own that holds only its
// arguments, so it may outlive the controller. True when everything was written.
core::Task<bool> SendMerge(std::shared_ptr<ITimeController> time, std::string id, core::Json map, bool stamp,
                           OnFailure failure, core::CancellationToken cancellation, std::string what,
                           std::optional<core::Json> dayMap) {
    // An exception from the time request or from either write ends in the catch below, so callers
    // learn of a failure through the false result.
    try {
        // Without `stamp` the time controller is not asked, which is why such callers can pass
        // null for it.
        if (stamp) {
            std::int64_t tick = 0;
            if (time) {
                auto serverTime = co_await time->GetServerTime();
                // A server time request that yields nothing falls back to the device clock, so the
                // write still gets a stamp.
                tick = serverTime ? serverTime->ServerTick() : LocalTick();
            } else {
                tick = LocalTick();
            }
            map[S(K::LastUpdateTime)] = tick;
        }
        // Merging leaves document fields absent from `map` as they are, and creates the document
        // if there is none.
        auto write = UserDocument(id).SetAsync(map, fb::SetOptions::MergeAll());
        auto guarded = core::Tasks::WithCancellation(write, cancellation);
        co_await guarded;
        // A merge would keep day keys that are gone from the local map, whereas a field update
        // replaces the whole map. It has to come second because Firestore refuses to update a
        // document that does not exist; the merge has created it by then. If this second write
        // fails, the first one stays and the result is still false.
        if (dayMap) {
            core::Json fields = core::Json::object();
            fields[S(K::DailyPlayData)] = std::move(*dayMap);
            auto update = UserDocument(id).UpdateAsync(fields);
            auto guardedUpdate = core::Tasks::WithCancellation(update, cancellation);
            co_await guardedUpdate;
        }
        co_return true;
    } catch (const std::exception& e) {
        core::Log::ErrorF("UserController: {} could not be written to the profile: {}", what, e.what());
        if (failure == OnFailure::Crash) ReportCrash(e);
    }
    co_return false;
}

// Turns the bool task into a void one for methods that report no result. SendMerge has already
// logged any failure, so nothing is lost by dropping the value. The task is taken by value and so
// lives until it has finished.
core::Task<void> Discard(core::Task<bool> task) {
    co_await task;
}

// Builds a JSON object with one entry. Nested calls address one entry of a map field:
// Single(field, Single("2024/05/01", 5)) gives {field: {"2024/05/01": 5}}, and merging that leaves
// the other months alone.
core::Json Single(std::string_view key, core::Json value) {
    core::Json map = core::Json::object();
    map[S(key)] = std::move(value);
    return map;
}

// Rounds the local time down to its calendar day, so 00:10 and 23:50 of one day count as the same
// day.
std::chrono::sys_days LocalToday() {
    return std::chrono::floor<std::chrono::days>(engine::Time::localNow());
}

} // namespace

UserController::UserController() = default;

// The currency records are shared and may outlive the controller, while their reporters hold a
// bare `this`. Clearing them here keeps a later amount change from calling into a destroyed
// object. There is nothing to clear if Construct has not run.
UserController::~UserController() {
    if (!_user) return;
    for (const auto& currency : _user->Currencies())
        if (currency) currency->SetChangeReporter(nullptr);
}

void UserController::Construct(std::shared_ptr<cloud::User> user,
                               core::Optional<foundation::DataService> dataService,
                               core::Optional<IStoreController> storeController,
                               core::Optional<ITimeController> timeController) {
    // A null user is replaced by a fresh record, because the other methods use _user without
    // checking it. The three services may be missing; their uses are checked.
    _user = user ? std::move(user) : std::make_shared<cloud::User>();
    _dataService = dataService;
    _storeController = storeController;
    _timeController = timeController;
    // Every change of an amount reaches the cloud copy as an increment.
    for (const auto& currency : _user->Currencies()) {
        if (!currency) continue;
        // The reporter cannot wait for a task, so the write is let go with Forget; its errors are
        // handled inside SendMerge.
        currency->SetChangeReporter(
            [this](foundation::CurrencyID id, double change) { ModifyCurrency(id, change).Forget(); });
    }
}

// ---- reads of the local values

bool UserController::IsNewUser() const {
    // Without a data service the player counts as new, which also makes SetOldData and
    // SetOldData_V_1_9_7 do nothing.
    return _dataService ? _dataService->IsNewUser() : true;
}
bool UserController::IsUsingDefaultNick() const {
    // The default is derived from the current Id: with "k7Qz91" it is "Player_k7Qz". An Id under 4
    // characters has an empty default, so an empty nick then counts as the default.
    return _user->nick == _user->DefaultNick();
}
std::int32_t UserController::FailStreak() const {
    return _dataService ? _dataService->FailStreak() : 0;
}
std::int32_t UserController::OldLeague() const {
    // -1 is also the value a new User record starts with.
    return _dataService ? _dataService->OldLeague() : -1;
}
std::int32_t UserController::League() const {
    return _dataService ? _dataService->League() : -1;
}
std::int32_t UserController::TotalGameCount() const {
    // Counts finished games from the record, so a change to winCount or loseCount shows here at
    // once.
    return _user->winCount + _user->loseCount;
}
float UserController::WinPercentage() const {
    const std::int32_t total = TotalGameCount();
    // With no games played the division would be 0/0, so 0 is returned. Otherwise 3 wins and 1
    // loss give 3 / 4 * 100 = 75.
    if (total == 0) return 0.0f;
    return static_cast<float>(_user->winCount) / static_cast<float>(total) * 100.0f;
}
void UserController::SetIsNewUser(bool value) {
    // Like the three setters below, this has no effect when there is no data service.
    if (_dataService) _dataService->SetIsNewUser(value);
}
void UserController::SetFailStreak(std::int32_t failStreak) {
    if (_dataService) _dataService->SetFailStreak(failStreak);
}
void UserController::SetOldLeague(std::int32_t oldLeague) {
    if (_dataService) _dataService->SetOldLeague(oldLeague);
}
void UserController::SetLeague(std::int32_t league) {
    if (_dataService) _dataService->SetLeague(league);
}
std::int32_t UserController::GetGuessCount(int stepOrder) const {
    return _dataService ? _dataService->GetGuessCount(stepOrder) : 0;
}

bool UserController::MayWriteDocument(const std::string& id) {
    // An empty id names no document, so it is turned down before the account is looked at.
    if (id.empty()) return false;
    const auto firebaseUser = fb::FirebaseAuth::DefaultInstance().CurrentUser();
    // Compares with the account Firebase currently has signed in, not with the profile's own flag,
    // so a record left from another account fails the test.
    return firebaseUser && firebaseUser->UserId == id;
}

bool UserController::MayWrite(bool signInRequired) const {
    // `signInRequired` adds the profile's isAuthenticated flag to the test. Passing false does not
    // open the document to guests: the Firebase account must still match the record's Id.
    if (signInRequired && !_user->isAuthenticated) return false;
    return MayWriteDocument(_user->Id);
}

// ---- the profile read

core::Task<void> UserController::FetchUserData(std::string userId, bool isAuthenticated,
                                               core::CancellationToken cancellation) {
    // The record and the data service are held in local copies because the controller may be gone
    // when an await below returns. After that point its members may be touched only if the
    // lifetime token is not cancelled.
    auto user = _user;
    auto dataService = _dataService;
    const auto lifetime = LifetimeToken();
    if (!isAuthenticated) {
        try {
            // The Id is set before the guest copy is read, since an empty copy changes nothing and
            // would otherwise leave the record without this Id.
            user->Id = userId;
            user->SetDataFromLocalJSON();
            _profileKnown = true;
        } catch (const std::exception& e) {
            // An unreadable guest copy is not fatal: the record becomes a new profile under the
            // same Id and is marked as not known.
            user->SetData(userId);
            _profileKnown = false;
            ReportCrash(e);
            core::Log::ErrorF("UserController: the guest profile could not be read ({}); it starts from the "
                              "defaults",
                              e.what());
        }
        core::Log::Debug(user->ToString());
        co_return;
    }

    // Set before the read starts, so saves of the record during the wait do not write account
    // values into the guest copy.
    user->isAuthenticated = true;
    bool known = false;
    try {
        auto document = UserDocument(userId);
        auto server = document.GetSnapshotAsync(fb::Source::Server);
        auto guarded = core::Tasks::WithCancellation(server, cancellation);
        fb::DocumentSnapshot snapshot;
        // The awaited value is true when the limit passed first. A timeout is therefore a normal
        // outcome here, not an exception.
        auto limited = core::Tasks::TimeoutWithoutException(guarded, kServerReadLimitSeconds);
        // Settle holds the outcome instead of throwing it, so a cancellation, a server error and a
        // timeout can be told apart below.
        auto late = co_await core::Tasks::Settle(std::move(limited));
        // A cancelled read is rethrown and does not go on to the device's copy.
        if (late.Canceled()) late.ThrowIfFailed();
        // An unreachable server is what the device's copy is for.
        const bool serverFailed = late.Failed();
        // The value may be read only if the task did not fail, hence the order of the two tests.
        const bool timedOut = !serverFailed && late.Value();
        if (!timedOut && !serverFailed) snapshot = guarded.Result();
        if (timedOut || serverFailed) {
            // Reached after more than the limit or after a server error. If the cache read fails
            // as well, the exception goes to the outer catch and the record gets the defaults.
            auto cached = document.GetSnapshotAsync(fb::Source::Cache);
            auto fromCache = co_await cached;
            snapshot = std::move(fromCache);
            if (timedOut)
                core::Log::Warning("UserController: Fetch user data is timeout!");
            else
                core::Log::WarningF(
                    "UserController: the server read failed ({}); the profile comes from this "
                    "device's copy",
                    late.ErrorText());
        }
        if (snapshot.Exists()) {
            if (dataService && !dataService->VersionBasedDataChangeControl()) {
                // The flag is raised before the patch is built and sent, so a patch that fails is
                // not tried again on the next fetch.
                dataService->SetVersionBasedDataChangeControl(true);
                // Taken from the snapshot before SetData fills the record. The patch carries no
                // time stamp, so it leaves "LastUpdateTime" as it was.
                core::Json patch = user->CheckDiffrences(snapshot);
                // Sent on its own: the start-up does not wait for it.
                if (!patch.empty() && MayWriteDocument(userId))
                    Discard(SendMerge(nullptr, userId, std::move(patch), false, OnFailure::Log, {},
                                      "the missing-key patch", std::nullopt))
                        .Forget();
            }
            user->SetData(userId, &snapshot.ToDictionary(), true);
        } else {
            // A missing document is a valid answer: the account has no profile yet, so the
            // defaults are correct and the profile still counts as known.
            user->SetData(userId);
        }
        known = true;
    } catch (const std::exception& e) {
        // `known` stays false here. Later level results then send increments but hold back the
        // longest streak and the day map, which would replace stored values with ones counted up
        // from defaults.
        user->SetData(userId);
        ReportCrash(e);
        core::Log::ErrorF("UserController: the profile could not be read ({}); it starts from the defaults",
                          e.what());
    }
    // The controller's member is written only while the controller is alive; the record itself is
    // held by the local copy.
    if (!lifetime.IsCancellationRequested()) _profileKnown = known;
    core::Log::Debug(user->ToString());
}

core::Task<void> UserController::SaveUserData(std::shared_ptr<cloud::User> userToSave,
                                              core::CancellationToken) {
    // Creates the account's document from `userToSave` and leaves an existing one untouched. The
    // controller's record is held locally because the reads and writes below may outlast the
    // controller.
    auto user = _user;
    if (!userToSave) co_return;
    try {
        auto read = UserDocument(userToSave->Id).GetSnapshotAsync(fb::Source::Default);
        // The default source asks the server and can fall back to the cache when the server is out
        // of reach.
        auto snapshot = co_await read;
        // An existing document wins: neither it nor the local record is changed.
        if (snapshot.Exists()) co_return;
        core::Log::Info("snapshot not found");
        const auto configs = foundation::KorvelFrameworkWrapper::Configs();
        const double initialHints = configs ? configs->Data()->HintBoosterData().initialValue : 0;
        // The configured starting hints are set before ToDictionary is called, so the record and
        // the new document are both built after this step. Without configs the value is 0.
        if (userToSave->HintCurrency) userToSave->HintCurrency->SetInitialValue(initialHints);
        // `userToSave` may be the controller's own record, as it is when HandOver calls.
        // ToDictionary builds a separate document first, so the record is not read while it is
        // being refilled.
        user->SetData(userToSave->ToDictionary(), true);
        // Tested after the local record is filled, so the profile is usable on this device even
        // when no cloud write is allowed.
        if (!MayWriteDocument(userToSave->Id)) {
            core::Log::Warning(
                "UserController: no signed-in account owns this profile; it stays on this device");
            co_return;
        }
        auto write =
            UserDocument(userToSave->Id).SetAsync(userToSave->ToDictionary(), fb::SetOptions::MergeAll());
        co_await write;
    } catch (const std::exception& e) {
        ReportCrash(e);
        core::Log::ErrorF("UserController: the new profile could not be saved: {}", e.what());
    }
}

void UserController::OnSignedIn(std::string id) {
    // A profile already marked as signed in is not handed over again, so its Id and nick are left
    // alone. HandOver runs without being awaited and handles its own errors.
    if (_user->isAuthenticated) return;
    HandOver(std::move(id)).Forget();
}

// Turns the guest's record into the account's: guest values first, then the league flag, Id and
// nick, and last the creation of the document if the account has none.
core::Task<void> UserController::HandOver(std::string id) {
    auto user = _user;
    try {
        // OnSignedIn tests this flag, so it is raised ahead of the first await.
        user->isAuthenticated = true;
        if (_dataService && !_dataService->IsLocalDataMigrated()) {
            // Marked before the copy is read, so the guest data is offered to one account; a
            // failed read is not repeated at the next sign-in.
            _dataService->SetIsLocalDataMigrated(true);
            try {
                user->SetDataFromLocalJSON();
            } catch (const std::exception& e) {
                // The record still holds what this run knew of the guest; the account's own
                // document, if any, is never written over (SaveUserData only creates).
                core::Log::ErrorF("UserController: the guest copy could not be handed over: {}", e.what());
            }
        }
        user->SetLeagueActive(LeaderboardActive());
        // The Id has to be in place before the next line, which builds the nick from its first 4
        // characters. The guest's former nick is replaced.
        user->Id = id;
        user->SetNick(user->DefaultNick());
        auto save = SaveUserData(user);
        co_await save;
    } catch (const std::exception& e) {
        ReportCrash(e);
        core::Log::ErrorF("UserController: the guest profile could not be handed over: {}", e.what());
    }
}

core::Task<void> UserController::SoftFetch(int interval, core::CancellationToken cancellation) {
    // Refetches the profile of a signed-in player once enough time has passed; a guest's record is
    // left as it is.
    try {
        const double since = engine::Time::time();
        if (since > static_cast<double>(lastSoftFetchTime + interval) && _user->isAuthenticated) {
            auto fetch = FetchUserData(_user->Id, true, cancellation);
            co_await fetch;
        }
    } catch (const std::exception& e) {
        core::Log::ErrorF("UserController: soft fetch failed: {}", e.what());
    }
}

core::Task<void> UserController::SetOldData(std::string nick, std::int32_t win, std::int32_t lose,
                                            core::CancellationToken cancellation) {
    // Imported statistics apply to returning players; for a new one the call ends without changing
    // anything.
    if (IsNewUser()) return core::Tasks::CompletedTask();
    {
        // Each of the three setters would rewrite the guest copy. The batch turns that into one
        // write, made when the block ends and before the document is built below.
        User::SaveBatch batch(*_user);
        _user->SetNick(std::move(nick));
        _user->SetWinCount(win);
        _user->SetLoseCount(lose);
    }
    if (!MayWrite(false)) return core::Tasks::CompletedTask();
    // The whole record is merged, not just the three imported values, so each key it contains
    // replaces the stored one.
    return Discard(SendMerge(nullptr, _user->Id, _user->ToDictionary(), false, OnFailure::Log, cancellation,
                             "the imported statistics", std::nullopt));
}

core::Task<void> UserController::SetOldData_V_1_9_7(DocumentMap<std::int32_t> guessOrder,
                                                    core::CancellationToken cancellation) {
    if (IsNewUser()) return core::Tasks::CompletedTask();
    // A single setter makes a single save, so no batch is needed here.
    _user->SetGuessOrder(std::move(guessOrder));
    if (!MayWrite(false)) return core::Tasks::CompletedTask();
    return Discard(SendMerge(nullptr, _user->Id, _user->ToDictionary(), false, OnFailure::Log, cancellation,
                             "the imported guess counts", std::nullopt));
}

core::Task<void> UserController::DeleteUserData(std::string id) {
    // Only the signed-in player's own profile; the local cloud's rules say the same.
    if (!MayWriteDocument(id))
        throw std::runtime_error("UserController: only the signed-in player's own profile can be deleted");
    // Errors are not caught here: both a refused id and a failed deletion reach whoever awaits the
    // task. The local record is not changed.
    auto remove = UserDocument(id).DeleteAsync();
    co_await remove;
}

core::Task<LeagueUserDetails> UserController::GetLeagueUserData(std::string id,
                                                                core::CancellationToken cancellation) {
    try {
        // Reads from the server and has no fallback to the device's cache, unlike FetchUserData.
        auto read = UserDocument(id).GetSnapshotAsync(fb::Source::Server);
        auto guarded = core::Tasks::WithCancellation(read, cancellation);
        auto limited = core::Tasks::Timeout(guarded, kServerReadLimitSeconds);
        auto snapshot = co_await limited;
        // Someone else's document: only whether it exists goes to the log.
        core::Log::Info(std::string("UserController: league statistics read, exists: ") +
                        (snapshot.Exists() ? "True" : "False"));
        // A missing document and a failed read both give details built from null, so the caller
        // cannot tell them apart by the result.
        if (!snapshot.Exists()) co_return LeagueUserDetails(nullptr);
        co_return LeagueUserDetails(&snapshot.ToDictionary());
    } catch (const std::exception& e) {
        ReportCrash(e);
        core::Log::ErrorF("UserController: another player's league statistics could not be read: {}",
                          e.what());
    }
    co_return LeagueUserDetails(nullptr);
}

core::Task<std::optional<StoreItem>> UserController::PurchaseStoreItem(std::string storeItemId,
                                                                       core::CancellationToken cancellation) {
    // Looks an item up by id; nothing is paid or granted here. There are three outcomes: the item,
    // nullopt when the list was read but lacks the id, and a default StoreItem when the list could
    // not be read. The local copy keeps the store alive during the wait.
    auto store = _storeController;
    try {
        if (!store) throw std::runtime_error("no store controller");
        auto fetch = store->FetchStoreItems(S(K::StoreItemMainServerKey), cancellation);
        auto holder = co_await fetch;
        for (const auto& item : holder.storeItems)
            if (item.Id == storeItemId) co_return item;
        co_return std::nullopt;
    } catch (const std::exception& e) {
        core::Log::ErrorF("UserController: the store item could not be read: {}", e.what());
    }
    co_return StoreItem();
}

// ---- level results

DocumentMap<std::int32_t> UserController::CreateDailyPlayData() {
    try {
        // Returns a new map and stores nothing; the caller passes it to SetDailyPlayData. If
        // counting fails, the present map is returned, so the level result is still recorded
        // without the day count.
        return DailyPlayDays::CountToday(_user->dailyPlayData, LocalToday());
    } catch (const std::exception& e) {
        ReportCrash(e);
        core::Log::ErrorF("UserController: the day map could not be counted: {}", e.what());
    }
    return _user->dailyPlayData;
}

core::Task<void> UserController::OnDefaultLevelSuccess(int guessStep, core::CancellationToken cancellation) {
    auto& u = *_user;
    // The document keys rows by text, counted from 0: a win on the third guess has guessStep 2 and
    // the key "2".
    const std::string row = std::to_string(guessStep);
    {
        // The many setters below make one write of the guest copy when this block closes.
        User::SaveBatch batch(u);
        u.SetWinCount(u.winCount + 1);
        u.SetCurrentWinStreak(u.currentWinStreak + 1);
        if (_dataService) _dataService->SetFailStreak(0);
        // Adding 1 to the largest 32-bit value would overflow, which is undefined for signed
        // integers, so the index stops there.
        if (u.currentLevelIndex < std::numeric_limits<std::int32_t>::max())
            u.SetCurrentLevelIndex(u.currentLevelIndex + 1);
        else
            core::Log::Warning("UserController: the level index is at its largest value; it stays there");
        // Changed on a copy because the setter takes a whole map and does the saving.
        auto guesses = u.guessOrder;
        guesses[row] += 1;
        u.SetGuessOrder(std::move(guesses));
        // Must follow the streak update above. With a current streak and a maximum of 4, this win
        // makes the current streak 5 and then the maximum 5.
        if (u.currentWinStreak > u.maxWinStreak) u.SetMaxWinStreak(u.currentWinStreak);
        u.SetDailyPlayData(CreateDailyPlayData());
    }
    // The local result is complete by now, so a guest's win is kept even though nothing is sent.
    if (!MayWrite(true)) return core::Tasks::CompletedTask();
    core::Json map = core::Json::object();
    // Increments are applied to the stored number, so wins from two devices add up instead of one
    // overwriting the other.
    map[S(K::WinCount)] = fb::FieldValue::Increment(std::int64_t{1});
    map[S(K::CurrentWinStreak)] = fb::FieldValue::Increment(std::int64_t{1});
    map[S(K::CurrentLevelIndex)] = fb::FieldValue::Increment(std::int64_t{1});
    // The nested map with one row lets the merge raise this row's count and leave the other rows
    // alone.
    map[S(K::GuessOrder)] = Single(row, fb::FieldValue::Increment(std::int64_t{1}));
    // After a read that fell back to the defaults these would overwrite the stored values.
    if (u.currentWinStreak == u.maxWinStreak && _profileKnown) map[S(K::MaxWinStreak)] = u.currentWinStreak;
    // Left empty when the profile is not known; SendMerge then skips the update that replaces the
    // stored day map.
    std::optional<core::Json> days;
    if (_profileKnown) days = ToJsonMap(u.dailyPlayData);
    return Discard(SendMerge(_timeController, u.Id, std::move(map), true, OnFailure::Crash, cancellation,
                             "the won level", std::move(days)));
}

core::Task<void> UserController::OnDefaultLevelFail(core::CancellationToken cancellation) {
    auto& u = *_user;
    {
        // As with a win, the local changes make one write. The longest streak is not touched by a
        // loss.
        User::SaveBatch batch(u);
        u.SetLoseCount(u.loseCount + 1);
        u.SetCurrentWinStreak(0);
        // Losses in a row, for the level loader's assistance rule; a win sets it back to 0.
        if (_dataService) _dataService->SetFailStreak(_dataService->FailStreak() + 1);
        u.SetDailyPlayData(CreateDailyPlayData());
    }
    if (!MayWrite(true)) return core::Tasks::CompletedTask();
    core::Json map = core::Json::object();
    map[S(K::LoseCount)] = fb::FieldValue::Increment(std::int64_t{1});
    // A plain 0, not an increment: the streak must end at zero whatever number the document holds.
    map[S(K::CurrentWinStreak)] = 0;
    std::optional<core::Json> days;
    // The same rule as for a win: a day map counted up from defaults must not replace the stored
    // one.
    if (_profileKnown) days = ToJsonMap(u.dailyPlayData);
    return Discard(SendMerge(_timeController, u.Id, std::move(map), true, OnFailure::Crash, cancellation,
                             "the lost level", std::move(days)));
}

// ---- field updates

core::Task<void> UserController::SetFacebookId(std::string facebookId, core::CancellationToken cancellation) {
    // Kept locally at once, so the id is not lost while the server time is awaited.
    _user->SetFacebookId(facebookId);
    // Here the profile's sign-in flag is not required, but the current Firebase account must still
    // own the Id.
    if (!MayWrite(false)) return core::Tasks::CompletedTask();
    return Discard(SendMerge(_timeController, _user->Id, Single(K::FacebookId, facebookId), true,
                             OnFailure::Log, cancellation, "the Facebook id", std::nullopt));
}

core::Task<void> UserController::SetLeagueActive(bool active, core::CancellationToken) {
    // An unchanged flag costs no write, either locally or in the cloud.
    if (_user->leagueActive == active) return core::Tasks::CompletedTask();
    _user->SetLeagueActive(active);
    if (!MayWrite(true)) return core::Tasks::CompletedTask();
    // The caller's cancellation is not passed on, so cancelling it does not stop this write.
    return Discard(SendMerge(_timeController, _user->Id, Single(K::LeagueActive, active), true,
                             OnFailure::Crash, {}, "the league flag", std::nullopt));
}

core::Task<void> UserController::UpdateNickname(std::string nick, core::CancellationToken cancellation) {
    // An empty name is ignored and the present nick stays.
    if (nick.empty()) return core::Tasks::CompletedTask();
    _user->SetNick(nick);
    if (!MayWrite(true)) return core::Tasks::CompletedTask();
    return Discard(SendMerge(_timeController, _user->Id, Single(K::Nick, nick), true, OnFailure::Crash,
                             cancellation, "the nickname", std::nullopt));
}

core::Task<void> UserController::SetStarterPackPurchased(bool value, core::CancellationToken cancellation) {
    // Kept locally at once: a bought pack must not depend on the server time answering.
    _user->SetStarterPackPurchased(value);
    if (!MayWrite(false)) return core::Tasks::CompletedTask();
    return Discard(SendMerge(_timeController, _user->Id, Single(K::StarterPackPurchased, value), true,
                             OnFailure::Log, cancellation, "the starter pack", std::nullopt));
}

core::Task<void> UserController::ModifyCurrency(foundation::CurrencyID key, double value,
                                                core::CancellationToken cancellation) {
    // `value` is the change, not the new amount, and the local amount is not touched here. The
    // currency record calls this as its reporter, so changing an amount from here would report
    // again.
    if (!MayWrite(true)) return core::Tasks::CompletedTask();
    // Sent as an increment, changes may arrive in either order: +10 and -3 both ways add 7 to the
    // stored amount.
    return Discard(SendMerge(_timeController, _user->Id,
                             Single(Constants::GetKeyFromEnumCurrency(key), fb::FieldValue::Increment(value)),
                             true, OnFailure::Crash, cancellation, "a currency change", std::nullopt));
}

core::Task<void> UserController::OnLoggedInWithProvider(core::CancellationToken) {
    // The flag goes from false to true and stays there, so calls after the first write nothing.
    if (_user->loggedInWithProvider) return core::Tasks::CompletedTask();
    _user->SetLoggedInWithProvider(true);
    if (!MayWrite(false)) return core::Tasks::CompletedTask();
    return Discard(SendMerge(_timeController, _user->Id, Single(K::LoggedInWithProvider, true), true,
                             OnFailure::Log, {}, "the provider sign-in flag", std::nullopt));
}

core::Task<void> UserController::OnShare(core::CancellationToken) {
    // Works once per profile: after the first share the flag is set and later calls return at
    // once.
    if (_user->firstShareCompleted) return core::Tasks::CompletedTask();
    _user->SetFirstShareCompleted(true);
    if (!MayWrite(false)) return core::Tasks::CompletedTask();
    return Discard(SendMerge(_timeController, _user->Id, Single(K::FirstShareCompleted, true), true,
                             OnFailure::Log, {}, "the first share", std::nullopt));
}

core::Task<void> UserController::SetTargetFreeGemClaimDate(std::int64_t targetDate, core::CancellationToken) {
    const auto date = PackedDateTime::FromBinary(targetDate);
    // Stored locally before the permission check, so a guest's date is kept too.
    _user->SetTargetFreeGemDate(date);
    if (!MayWrite(false)) return core::Tasks::CompletedTask();
    return Discard(SendMerge(_timeController, _user->Id, Single(K::TargetFreeGemDate, date.ticks), true,
                             OnFailure::Log, {}, "the free-gem date", std::nullopt));
}

core::Task<void> UserController::SetDailyProgress(int year, int month, std::int32_t progress,
                                                  core::CancellationToken cancellation) {
    // The key stands for the whole month: year 2024 and month 5 give "2024/05/01".
    const std::string monthKey = DailyPlayDays::MonthKey(year, month);
    // `progress` replaces the month's value, so it must contain the bits of all days won so far.
    // Days 1 and 3 give 1 + 4 = 5; passing 4 alone would drop day 1.
    _user->dailyProgress[monthKey] = progress;
    // A guest's month map is kept at once, like every other change.
    _user->SaveLocalUserData();
    if (!MayWrite(false)) return core::Tasks::CompletedTask();
    return Discard(SendMerge(_timeController, _user->Id, Single(K::DailyProgress, Single(monthKey, progress)),
                             true, OnFailure::Log, cancellation, "the daily progress", std::nullopt));
}

core::Task<void> UserController::SetDailyTrophies(int year, int month, std::int32_t trophies,
                                                  core::CancellationToken cancellation) {
    const std::string monthKey = DailyPlayDays::MonthKey(year, month);
    // The month's trophy number is replaced, not added to. Writing the map entry directly bypasses
    // the saving setter, hence the explicit save that follows.
    _user->dailyTrophies[monthKey] = trophies;
    _user->SaveLocalUserData();
    if (!MayWrite(false)) return core::Tasks::CompletedTask();
    return Discard(SendMerge(_timeController, _user->Id, Single(K::DailyTrophies, Single(monthKey, trophies)),
                             true, OnFailure::Log, cancellation, "the daily trophies", std::nullopt));
}

core::Task<void> UserController::SetCloudMessagingToken(std::string token) {
    // A token equal to the one in the record needs no write, and a guest has no document to hold
    // it.
    if (_user->cloudMessagingToken == token || !MayWrite(true)) return core::Tasks::CompletedTask();
    return Discard(SendMerge(nullptr, _user->Id, Single(K::CloudMessagingToken, token), false, OnFailure::Log,
                             {}, "the messaging token", std::nullopt));
}

core::Task<void> UserController::OnChestOpen(foundation::CurrencyID chestId) {
    if (!MayWrite(true)) return core::Tasks::CompletedTask();
    // The count lives under the chest's currency key with "Open" appended, beside the amount
    // itself. This method changes no local count.
    return Discard(SendMerge(_timeController, _user->Id,
                             Single(Constants::GetKeyFromEnumCurrency(chestId) + "Open",
                                    fb::FieldValue::Increment(std::int64_t{1})),
                             true, OnFailure::Crash, {}, "a chest opening", std::nullopt));
}

core::Task<bool> UserController::OnAvatarPurchased(std::string id) {
    // False means either that the avatar is already owned or that the cloud write failed. True
    // means it was stored, on this device alone when no cloud write is allowed. A failed write
    // does not take the avatar back from the local record.
    if (_user->avatars.find(id) != _user->avatars.end()) return core::Tasks::FromResult(false);
    _user->avatars[id] = true;
    _user->SaveLocalUserData();
    if (!_user->isAuthenticated) return core::Tasks::FromResult(true);
    if (!MayWrite(true)) return core::Tasks::FromResult(true);
    return SendMerge(_timeController, _user->Id, Single(K::Avatars, Single(id, true)), true, OnFailure::Crash,
                     {}, "an avatar purchase", std::nullopt);
}

core::Task<bool> UserController::OnAvatarChanged(std::string id) {
    // Choosing the current avatar again returns false without a write. Otherwise the result has
    // the same meaning as in OnAvatarPurchased.
    if (_user->currentAvatar == id) return core::Tasks::FromResult(false);
    _user->currentAvatar = id;
    // The field was set directly and its setter does not save either, so the guest copy has to be
    // written here.
    _user->SaveLocalUserData();
    if (!_user->isAuthenticated) return core::Tasks::FromResult(true);
    if (!MayWrite(true)) return core::Tasks::FromResult(true);
    return SendMerge(_timeController, _user->Id, Single(K::CurrentAvatar, id), true, OnFailure::Crash, {},
                     "the avatar choice", std::nullopt);
}

} // namespace cloud
