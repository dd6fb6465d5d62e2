/*
 * Holds a player's profile in memory and moves it between JSON documents, the guest copy in the
 * data service and the currency objects. The map forms of SetData read fields from a document,
 * ToDictionary writes them out, and SaveLocalUserData stores that text for a user who is not
 * authenticated. Setters lead to SaveLocalUserData, and so do currency changes once Initialize has
 * subscribed to them; SaveBatch joins several such saves into one. Apart from that flow,
 * CheckDiffrences walks the key-pair table to collect values for keys a server document lacks.
 */
#include "cloud/User.h"

#include <cmath>
#include <exception>

#include <fmt/format.h>

#include "cloud/profile/Constants.h"
#include "core/log/Log.h"
#include "core/log/LogText.h"
#include "foundation/data/DataService.h"
#include "foundation/locator/KorvelFrameworkWrapper.h"
#include "foundation/save/SaveService.h"
#include "services/firebase/Firestore.h"

namespace cloud {
namespace {

using foundation::CurrencyID;
using K = Constants;

std::string S(std::string_view key) {
    return std::string(key);
}

// A currency amount as the document stores it: truncated toward zero, kept inside 32 bits.
std::int32_t Whole(const std::shared_ptr<UserCurrency>& currency) {
    if (!currency) return 0;
    const double t = std::trunc(currency->Currency());
    // NaN and infinity become 0 here, not one of the limits. They must not reach the cast, which
    // is undefined for values that do not fit; the two range tests below serve the same end. So
    // -3.7 gives -3 and 1e12 gives 2147483647.
    if (!std::isfinite(t)) return 0;
    if (t >= INT32_MAX) return INT32_MAX;
    if (t <= INT32_MIN) return INT32_MIN;
    return static_cast<std::int32_t>(t);
}

core::Json FromSaveValue(const foundation::SaveValue& value) {
    return std::visit(
        [](const auto& v) -> core::Json {
            using V = std::decay_t<decltype(v)>;
            // A text or text list that holds nothing becomes JSON null; the remaining kinds
            // convert directly.
            if constexpr (std::is_same_v<V, foundation::SaveText>)
                return v ? core::Json(*v) : core::Json();
            else if constexpr (std::is_same_v<V, foundation::SaveTextList>)
                return v ? core::Json(*v) : core::Json();
            else
                return core::Json(v);
        },
        value);
}

// Looks a value up under the data service's prefix, a dot and the local key. Null means there is
// no save service or no such entry, so callers must test the pointer before reading through it.
const foundation::SaveValue* SavedValue(const foundation::SaveService* save, std::string_view localKey) {
    if (!save) return nullptr;
    return save->Data().Find(std::string(foundation::DataService::SaveKeyPrefix) + "." +
                             std::string(localKey));
}

// The old "first" flags are stored the other way round.
ServerLocalKeyPair::Getter NegatedSaveFlag(std::string localKey) {
    // The key is captured by value because the getter stays in the table long after this call. A
    // saved true gives false and a saved false gives true; a missing entry or one that is not a
    // bool also gives false.
    return [localKey](const KeyPairSources& sources) -> core::Json {
        const auto* value = SavedValue(sources.saveService, localKey);
        if (value && std::holds_alternative<bool>(*value)) return !std::get<bool>(*value);
        return false;
    };
}

std::shared_ptr<UserCurrency> MakeCurrency(CurrencyID id) {
    // Real changes never take an amount below 0; amounts read from a profile are taken as they are.
    return std::make_shared<UserCurrency>(id);
}

} // namespace

User::User()
    : HintCurrency(MakeCurrency(CurrencyID::HintID)), GemScriptable(MakeCurrency(CurrencyID::GemID)),
      PiggyScriptable(MakeCurrency(CurrencyID::PiggyBankID)), CupCurrency(MakeCurrency(CurrencyID::CupID)),
      HammerCurrency(MakeCurrency(CurrencyID::HammerID)), ArrowCurrency(MakeCurrency(CurrencyID::ArrowID)),
      TargetCurrency(MakeCurrency(CurrencyID::TargetID)), SkipCurrency(MakeCurrency(CurrencyID::SkipID)),
      StarChestCurrency(MakeCurrency(CurrencyID::StarChestID)),
      LevelChestCurrency(MakeCurrency(CurrencyID::LevelChestID)) {
    // The table can be built before any service is set, because its getters receive the snapshot
    // and the services as arguments when they are called.
    BuildKeyPairs();
}

User::User(std::shared_ptr<foundation::SaveService> save, std::shared_ptr<foundation::DataService> data)
    : User() {
    // The delegated constructor has already created the currencies and the table; until these two
    // lines both services are null, a state the save and load methods test for.
    saveService = std::move(save);
    dataService = std::move(data);
}

void User::Initialize() {
    for (const auto& currency : Currencies()) {
        if (!currency) continue;
        // The callback captures this, so the subscriptions kept in currencyUpdates_ must not
        // outlive the user. A second call to Initialize would add a second set of callbacks and
        // save twice for one change.
        currencyUpdates_ += currency->OnRealCurrencyUpdate.Add([this](double) { SaveLocalUserData(); });
    }
}

std::vector<std::shared_ptr<UserCurrency>> User::Currencies() const {
    // The one list behind Initialize, CurrencyOf and the reset in SetData. A currency left out
    // here would not save on change, could not be found by its id and would keep its amount
    // through a reset.
    return {HintCurrency,  GemScriptable,  PiggyScriptable, CupCurrency,       HammerCurrency,
            ArrowCurrency, TargetCurrency, SkipCurrency,    StarChestCurrency, LevelChestCurrency};
}

// Searches by the id each currency reports, and returns null when none matches, so the result
// needs a test.
std::shared_ptr<UserCurrency> User::CurrencyOf(CurrencyID id) const {
    for (const auto& currency : Currencies())
        if (currency && currency->CurrencyID() == id) return currency;
    return nullptr;
}

void User::BuildKeyPairs() {
    using A = LocalDataAccessType;
    // Without a snapshot this yields JSON null instead of dereferencing the pointer.
    auto documentId = [](const KeyPairSources& s) -> core::Json {
        return s.snapshot ? core::Json(s.snapshot->Id()) : core::Json();
    };
    auto defaultNick = [](const KeyPairSources& s) -> core::Json {
        // substr shortens to what is there, so the id "abcdef" gives "Player_abcd" and the id "ab"
        // gives "Player_ab".
        return s.snapshot ? core::Json("Player_" + s.snapshot->Id().substr(0, 4)) : core::Json();
    };
    auto leaderboardActive = [](const KeyPairSources&) -> core::Json {
        const auto configs = foundation::KorvelFrameworkWrapper::Configs();
        // Without a configuration object the leaderboard counts as inactive.
        return configs ? configs->Data()->LeaderboardActive() : false;
    };
    auto guessCounts = [](const KeyPairSources& s) -> core::Json {
        // Created as an object at once, so a missing data service or an empty count table gives {}
        // and not null.
        core::Json counts = core::Json::object();
        if (s.dataService)
            for (const auto& [row, count] : s.dataService->GuessCountDict())
                counts[row] = count;
        return counts;
    };
    // A row names the document key, the local save key and the source of a replacement value: a
    // fixed default or a getter. CheckDiffrences handles the rows in this order, and a document
    // key without a row here is not looked at by it.
    serverLocalKeyPairs = std::vector<ServerLocalKeyPair>{
        ServerLocalKeyPair(S(K::Id), "", A::ServerDocument, ServerLocalKeyPair::Getter(documentId)),
        ServerLocalKeyPair(S(K::Nick), "", A::ServerDocument, ServerLocalKeyPair::Getter(defaultNick)),
        ServerLocalKeyPair(S(K::WinCount), "WinCount", core::Json(0)),
        ServerLocalKeyPair(S(K::LoseCount), "LoseCount", core::Json(0)),
        ServerLocalKeyPair(S(K::MaxWinStreak), "MaxWinStreak", core::Json(0)),
        ServerLocalKeyPair(S(K::CurrentWinStreak), "CurrentWinStreak", core::Json(0)),
        ServerLocalKeyPair(S(K::TargetFreeGemDate), "TargetFreeGemDate", core::Json(0)),
        ServerLocalKeyPair(S(K::CloudMessagingToken), "", core::Json("")),
        ServerLocalKeyPair(S(K::Room), "", core::Json("-")),
        ServerLocalKeyPair(S(K::LeagueActive), "", A::DataService,
                           ServerLocalKeyPair::Getter(leaderboardActive)),
        ServerLocalKeyPair(S(K::CurrentAvatar), "", core::Json("")),
        ServerLocalKeyPair(S(K::Avatars), "", core::Json(core::Json::object())),
        ServerLocalKeyPair(S(K::StarChest), "", core::Json(0)),
        ServerLocalKeyPair(S(K::LevelChest), "", core::Json(0)),
        ServerLocalKeyPair(S(K::StarChestOpenCount), "", core::Json(0)),
        ServerLocalKeyPair(S(K::LevelChestOpenCount), "", core::Json(0)),
        ServerLocalKeyPair(S(K::Hammer), "", core::Json(0)),
        ServerLocalKeyPair(S(K::Arrow), "", core::Json(0)),
        ServerLocalKeyPair(S(K::Target), "", core::Json(0)),
        ServerLocalKeyPair(S(K::Skip), "", core::Json(0)),
        ServerLocalKeyPair(S(K::FirstShareCompleted), "IsFirstShare",
                           ServerLocalKeyPair::Getter(NegatedSaveFlag("IsFirstShare"))),
        ServerLocalKeyPair(S(K::LoggedInWithProvider), "IsFirstConnect",
                           ServerLocalKeyPair::Getter(NegatedSaveFlag("IsFirstConnect"))),
        ServerLocalKeyPair(S(K::GuessOrder), "", A::DataService, ServerLocalKeyPair::Getter(guessCounts)),
    };
}

// ---- setters

#define PELLUM_SAVING_SETTER_IF_CHANGED(Name, field, Type)                                                   \
    void User::Set##Name(Type value) {                                                                       \
        if (field == value) return;                                                                          \
        field = std::move(value);                                                                            \
        SaveLocalUserData();                                                                                 \
    }
// Unlike the macro above, this form saves even when the value is unchanged: calling
// SetFailStreak(2) twice stores a guest's profile twice.
#define PELLUM_SAVING_SETTER(Name, field, Type)                                                              \
    void User::Set##Name(Type value) {                                                                       \
        field = std::move(value);                                                                            \
        SaveLocalUserData();                                                                                 \
    }

// Each of these setters ends in SaveLocalUserData, so for a guest several calls in a row mean
// several file writes unless a SaveBatch is open around them.
PELLUM_SAVING_SETTER_IF_CHANGED(CurrentLevelIndex, currentLevelIndex, std::int32_t)
PELLUM_SAVING_SETTER_IF_CHANGED(Nick, nick, std::string)
PELLUM_SAVING_SETTER_IF_CHANGED(League, league, std::int32_t)
PELLUM_SAVING_SETTER_IF_CHANGED(OldLeague, oldLeague, std::int32_t)
PELLUM_SAVING_SETTER_IF_CHANGED(LastRank, lastRank, std::int32_t)
PELLUM_SAVING_SETTER_IF_CHANGED(LeagueReward, leagueReward, std::int32_t)
PELLUM_SAVING_SETTER_IF_CHANGED(LeagueActive, leagueActive, bool)
PELLUM_SAVING_SETTER_IF_CHANGED(Room, room, std::string)
PELLUM_SAVING_SETTER_IF_CHANGED(MaxWinStreak, maxWinStreak, std::int32_t)
PELLUM_SAVING_SETTER_IF_CHANGED(CurrentWinStreak, currentWinStreak, std::int32_t)
PELLUM_SAVING_SETTER_IF_CHANGED(WinCount, winCount, std::int32_t)
PELLUM_SAVING_SETTER_IF_CHANGED(LoseCount, loseCount, std::int32_t)
PELLUM_SAVING_SETTER_IF_CHANGED(StarterPackPurchased, starterPackPurchased, bool)
PELLUM_SAVING_SETTER_IF_CHANGED(DailyProgress, dailyProgress, DocumentMap<std::int32_t>)
PELLUM_SAVING_SETTER_IF_CHANGED(DailyTrophies, dailyTrophies, DocumentMap<std::int32_t>)
PELLUM_SAVING_SETTER(LastDailyPlayed, lastDailyPlayed, std::string)
PELLUM_SAVING_SETTER(FacebookId, facebookId, std::string)
PELLUM_SAVING_SETTER(DailyPlayData, dailyPlayData, DocumentMap<std::int32_t>)
PELLUM_SAVING_SETTER(FailStreak, failStreak, std::int32_t)
PELLUM_SAVING_SETTER(LoggedInWithProvider, loggedInWithProvider, bool)
PELLUM_SAVING_SETTER(FirstShareCompleted, firstShareCompleted, bool)
PELLUM_SAVING_SETTER(GuessOrder, guessOrder, DocumentMap<std::int32_t>)
PELLUM_SAVING_SETTER(StarChestOpenCount, starChestOpenCount, std::int32_t)
PELLUM_SAVING_SETTER(LevelChestOpenCount, levelChestOpenCount, std::int32_t)

#undef PELLUM_SAVING_SETTER_IF_CHANGED
#undef PELLUM_SAVING_SETTER

void User::SetTargetFreeGemDate(PackedDateTime value) {
    // Kept as the 64-bit binary form, which is the number ToDictionary writes and the map form of
    // SetData reads back.
    targetFreeGemDate = value.ToBinary();
    SaveLocalUserData();
}

std::string User::DefaultNick() const {
    // An id shorter than 4 characters gives an empty nick here, whereas SetData uses such an id
    // whole: "ab" gives "" here and "Player_ab" there.
    if (Id.size() < 4) return {};
    return "Player_" + Id.substr(0, 4);
}

// ---- document form

void User::SetData(const std::string& id) {
    // Puts the profile back to starting values. The fields are assigned directly and not through
    // the setters, so these assignments do not trigger a save. starterPackPurchased,
    // dailyProgress, dailyTrophies, cloudMessagingToken and the cup amount are not part of the
    // reset and keep what they held.
    Id = id;
    currentLevelIndex = 0;
    room = "-";
    league = -1;
    oldLeague = -1;
    lastRank = 0;
    leagueReward = 0;
    leagueActive = false;
    lastDailyPlayed.clear();
    facebookId.clear();
    nick = "Player_" + id.substr(0, 4);
    dailyPlayData = {};
    failStreak = maxWinStreak = currentWinStreak = winCount = loseCount = 0;
    loggedInWithProvider = firstShareCompleted = false;
    guessOrder = {};
    targetFreeGemDate = 0;
    currentAvatar = "-";
    avatars = {};
    starChestOpenCount = levelChestOpenCount = 0;
    for (const auto& currency : Currencies())
        if (currency && currency != CupCurrency) currency->SetInitialValue(0);
}

void User::SetData(const core::Json& map, bool authenticated) {
    std::string id;
    // The order of the tests matters: operator[] on a const JSON object needs the key to exist, so
    // contains has to come before it.
    const bool hasId = map.is_object() && map.contains(K::Id) && !map[S(K::Id)].is_null();
    if (!hasId) {
        core::Log::Error("Id should not be NULL!!");
    } else {
        try {
            id = DocumentText(map[S(K::Id)]);
        } catch (const ProfileValueError&) {
            core::Log::Error("Id should not be NULL!!");
        }
    }
    // Reached with an empty id too: a missing or unreadable id is logged, Id becomes empty, and
    // the other fields are still loaded.
    SetData(id, &map, authenticated);
}

// Calls read only when the key is present, so an absent key leaves its field alone, while a stored
// null does reach read. The readers convert before they assign, so a conversion that throws leaves
// the old value in place.
void User::ReadKey(const core::Json& map, std::string_view key,
                   const std::function<void(const core::Json&)>& read) {
    const auto it = map.find(key);
    if (it == map.end()) return;
    try {
        read(*it);
    } catch (const std::exception& e) {
        // One bad value must not cost the rest of the profile.
        core::Log::ErrorF("User: the stored value of {} cannot be read ({}); the field keeps its value", key,
                          e.what());
    }
}

void User::SetData(const std::string& key, const core::Json* map, bool authenticated) {
    Id = key;
    // Lays the document over the current values instead of resetting them first. With a null map
    // or one that is not an object, Id is the only field that changes.
    if (!map || !map->is_object()) return;
    const core::Json& m = *map;
    auto text = [&](std::string_view k, std::string& field) {
        ReadKey(m, k, [&](const core::Json& v) { field = DocumentText(v); });
    };
    auto integer = [&](std::string_view k, std::int32_t& field) {
        ReadKey(m, k, [&](const core::Json& v) { field = DocumentInt(v); });
    };
    auto boolean = [&](std::string_view k, bool& field) {
        ReadKey(m, k, [&](const core::Json& v) { field = DocumentBool(v); });
    };
    // Stored amounts go in through SetInitialValue. With clamp set, a stored -5 becomes 0; gems
    // and cups pass false and keep -5. The value is converted before the currency is tested, so an
    // unreadable amount is logged even when the currency is null.
    auto amount = [&](std::string_view k, const std::shared_ptr<UserCurrency>& currency, bool clamp) {
        ReadKey(m, k, [&](const core::Json& v) {
            const std::int32_t value = DocumentInt(v);
            if (currency) currency->SetInitialValue(clamp && value < 0 ? 0 : value);
        });
    };
    // The flag selects the reader. For an authenticated user any stored value goes to ParseDict;
    // for a guest an object goes to ParseCounts, and a value of another kind is skipped without a
    // log line, leaving the field as it was.
    auto counts = [&](std::string_view k, DocumentMap<std::int32_t>& field) {
        ReadKey(m, k, [&](const core::Json& v) {
            if (authenticated)
                field = ParseDict<std::int32_t>(v);
            else if (v.is_object())
                field = ParseCounts(v);
        });
    };

    text(K::LastDailyPlayed, lastDailyPlayed);
    text(K::FacebookId, facebookId);
    text(K::Nick, nick);
    amount(K::Gem, GemScriptable, false);
    integer(K::CurrentLevelIndex, currentLevelIndex);
    amount(K::Hint, HintCurrency, true);
    integer(K::League, league);
    integer(K::OldLeague, oldLeague);
    integer(K::LastRank, lastRank);
    amount(K::Cup, CupCurrency, false);
    integer(K::LeagueReward, leagueReward);
    text(K::Room, room);
    boolean(K::LeagueActive, leagueActive);
    boolean(K::StarterPackPurchased, starterPackPurchased);
    integer(K::MaxWinStreak, maxWinStreak);
    integer(K::CurrentWinStreak, currentWinStreak);
    integer(K::WinCount, winCount);
    integer(K::LoseCount, loseCount);
    // Read apart from the other numbers because the date needs 64 bits, while the integer helper
    // fills 32-bit fields.
    ReadKey(m, K::TargetFreeGemDate, [&](const core::Json& v) { targetFreeGemDate = DocumentInt64(v); });
    amount(K::PiggyBank, PiggyScriptable, true);
    boolean(K::LoggedInWithProvider, loggedInWithProvider);
    boolean(K::FirstShareCompleted, firstShareCompleted);
    counts(K::DailyPlayData, dailyPlayData);
    // The month maps and the avatars come back from the guest copy as well as from the cloud.
    ReadKey(m, K::DailyProgress, [&](const core::Json& v) { dailyProgress = ParseDict<std::int32_t>(v); });
    ReadKey(m, K::DailyTrophies, [&](const core::Json& v) { dailyTrophies = ParseDict<std::int32_t>(v); });
    counts(K::GuessOrder, guessOrder);
    integer(K::FailStreak, failStreak);
    // Read from a document only: ToDictionary leaves this key out, so the text saved for a guest
    // does not contain the token.
    ReadKey(m, K::CloudMessagingToken, [&](const core::Json& v) { cloudMessagingToken = DocumentText(v); });
    text(K::CurrentAvatar, currentAvatar);
    ReadKey(m, K::Avatars, [&](const core::Json& v) { avatars = ParseDict<bool>(v); });
    amount(K::Hammer, HammerCurrency, true);
    amount(K::Arrow, ArrowCurrency, true);
    amount(K::Target, TargetCurrency, true);
    amount(K::Skip, SkipCurrency, true);
    amount(K::StarChest, StarChestCurrency, true);
    amount(K::LevelChest, LevelChestCurrency, true);
    integer(K::StarChestOpenCount, starChestOpenCount);
    integer(K::LevelChestOpenCount, levelChestOpenCount);
}

// Feeds both the guest save and ToString. A new field has to be written here and read in the map
// form of SetData, or a guest loses it between a save and the next load.
core::Json User::ToDictionary() const {
    core::Json d = core::Json::object();
    d[S(K::Id)] = Id;
    d[S(K::LastDailyPlayed)] = lastDailyPlayed;
    d[S(K::CurrentLevelIndex)] = currentLevelIndex;
    // Amounts pass through Whole, so a fraction is dropped on the way out: 12.9 is stored as 12
    // and comes back as 12.
    d[S(K::Gem)] = Whole(GemScriptable);
    d[S(K::Cup)] = Whole(CupCurrency);
    d[S(K::Hint)] = Whole(HintCurrency);
    d[S(K::PiggyBank)] = Whole(PiggyScriptable);
    d[S(K::League)] = league;
    d[S(K::Room)] = room;
    d[S(K::OldLeague)] = oldLeague;
    d[S(K::LastRank)] = lastRank;
    d[S(K::LeagueReward)] = leagueReward;
    d[S(K::LeagueActive)] = leagueActive;
    d[S(K::StarterPackPurchased)] = starterPackPurchased;
    d[S(K::FacebookId)] = facebookId;
    d[S(K::MaxWinStreak)] = maxWinStreak;
    d[S(K::CurrentWinStreak)] = currentWinStreak;
    d[S(K::WinCount)] = winCount;
    d[S(K::LoseCount)] = loseCount;
    d[S(K::DailyPlayData)] = ToJsonMap(dailyPlayData);
    d[S(K::Nick)] = nick;
    d[S(K::DailyProgress)] = ToJsonMap(dailyProgress);
    d[S(K::DailyTrophies)] = ToJsonMap(dailyTrophies);
    d[S(K::GuessOrder)] = ToJsonMap(guessOrder);
    d[S(K::LoggedInWithProvider)] = loggedInWithProvider;
    d[S(K::FirstShareCompleted)] = firstShareCompleted;
    d[S(K::FailStreak)] = failStreak;
    d[S(K::TargetFreeGemDate)] = targetFreeGemDate;
    d[S(K::Avatars)] = ToJsonMap(avatars);
    d[S(K::CurrentAvatar)] = currentAvatar;
    d[S(K::Hammer)] = Whole(HammerCurrency);
    d[S(K::Arrow)] = Whole(ArrowCurrency);
    d[S(K::Target)] = Whole(TargetCurrency);
    d[S(K::Skip)] = Whole(SkipCurrency);
    d[S(K::StarChest)] = Whole(StarChestCurrency);
    d[S(K::LevelChest)] = Whole(LevelChestCurrency);
    d[S(K::StarChestOpenCount)] = starChestOpenCount;
    d[S(K::LevelChestOpenCount)] = levelChestOpenCount;
    return d;
}

std::string User::ToString() const {
    std::string out = "<color=#2ECC71><b>### USER DATA ###</b></color>";
    const core::Json d = ToDictionary();
    for (auto it = d.begin(); it != d.end(); ++it) {
        // Strings go in without their JSON quotes and booleans as True or False; numbers and maps
        // keep their JSON text. The result passes through LogValue before it joins the output.
        std::string value;
        if (it.value().is_string())
            value = it.value().get<std::string>();
        else if (it.value().is_boolean())
            value = it.value().get<bool>() ? "True" : "False";
        else
            value = core::WriteJson(it.value());
        out += "\n" + it.key() + " : " + core::LogValue(value);
    }
    return out;
}

// Loads the guest copy over the current fields. Without a data service, or with no stored text, it
// returns and changes nothing; a copy that cannot be read ends in a ProfileValueError, which the
// caller must be ready to catch.
void User::SetDataFromLocalJSON() {
    if (!dataService) return;
    const std::string text = dataService->LocalUserData();
    if (text.empty()) return;
    auto parsed = core::ParseJson(text);
    // Valid JSON of another kind, such as an array, is treated like a parse error. The fields are
    // still untouched when the exception leaves, because SetData has not run yet.
    if (!parsed || !parsed.value->is_object()) {
        // Kept aside so that the next save of the guest copy does not destroy what is left of it.
        if (saveService) saveService->Set<std::string>(BrokenLocalDataKey, text);
        core::Log::ErrorF(
            "User: the local copy of the profile is not a JSON object (at byte {}); it was kept "
            "under {}",
            parsed.errorByte, BrokenLocalDataKey);
        throw ProfileValueError("the local copy of the profile cannot be read");
    }
    // The flag is passed on because it decides how the count maps are read.
    SetData(*parsed.value, isAuthenticated);
}

void User::SaveLocalUserData() {
    // Tested before the batch counter, so changes made while authenticated do not mark a batch as
    // pending.
    if (isAuthenticated) return;
    if (batchDepth_ > 0) {
        batchPending_ = true;
        return;
    }
    if (!dataService) return;
    // The new text must be handed over before Write runs, so that the file written next contains
    // this change.
    dataService->SetLocalUserData(core::WriteJson(ToDictionary()));
    // Written at once (atomically, by the save service), so a guest's progress survives a kill.
    if (saveService && !saveService->Write())
        core::Log::Error("User: the local copy of the profile could not be written to the save file");
}

User::SaveBatch::SaveBatch(User& user) : user_(user) {
    // A counter and not a flag, so batches can nest. The batch keeps a plain reference, so it must
    // end before the user is destroyed.
    ++user_.batchDepth_;
}

User::SaveBatch::~SaveBatch() {
    // Only the outermost batch saves: with two nested, the inner one takes the depth from 2 to 1
    // and returns. Three setters inside a batch lead to one save here, and a batch without changes
    // leads to none.
    if (--user_.batchDepth_ > 0 || !user_.batchPending_) return;
    user_.batchPending_ = false;
    // The depth is 0 by now, so this call passes the batch test and reaches the real save.
    user_.SaveLocalUserData();
}

// Returns a patch holding a value for each table key that the document lacks; an empty object
// means nothing is missing. Keys that are present are not compared with local values. The method
// is const and sends nothing, so applying the patch is up to the caller.
core::Json User::CheckDiffrences(const services::firebase::DocumentSnapshot& snapshot) const {
    const core::Json& document = snapshot.ToDictionary();
    core::Json patch = core::Json::object();
    // Borrowed pointers that last for this call. The services may be null, which is why the
    // getters test them.
    KeyPairSources sources{&snapshot, dataService.get(), saveService.get()};
    for (const auto& pair : serverLocalKeyPairs) {
        const auto it = document.find(pair.serverKey);
        bool present = it != document.end() && !it->is_null();
        // An empty string counts as missing, as a null does, so an empty nick in the document is
        // replaced by the default built from the document's id.
        if (present && it->is_string() && it->get<std::string>().empty()) present = false;
        if (present) {
            // The messaging token is logged by name alone; for the other keys the stored value is
            // printed as well.
            if (pair.serverKey == K::CloudMessagingToken)
                core::Log::Info(pair.serverKey + " found value :");
            else
                core::Log::Info(pair.serverKey + " found value :" +
                                (it->is_string() ? it->get<std::string>() : core::WriteJson(*it)));
            continue;
        }
        core::Log::Info("key " + pair.serverKey + " not found");
        core::Json value;
        switch (pair.localDataAccessType) {
        case LocalDataAccessType::ServerDocument:
        case LocalDataAccessType::DataService:
            // These two kinds depend on their getter; a row without one puts null into the patch.
            value = pair.get ? pair.get(sources) : core::Json();
            break;
        case LocalDataAccessType::SaveService:
            // The choice runs from getter to saved value to default. The getter has to come first:
            // the "IsFirstShare" row also has a local key, and reading that directly would give
            // the flag the wrong way round.
            if (pair.get) {
                value = pair.get(sources);
            } else if (!pair.localKey.empty()) {
                // For the local key "WinCount", a saved 12 puts 12 into the patch, and with
                // nothing saved the row's default 0 goes in.
                const auto* saved = SavedValue(saveService.get(), pair.localKey);
                value = saved ? FromSaveValue(*saved) : pair.defaultVal;
            } else {
                // A row with neither getter nor local key has no local source, so its fixed
                // default fills the gap.
                value = pair.defaultVal;
            }
            break;
        }
        patch[pair.serverKey] = std::move(value);
    }
    return patch;
}

} // namespace cloud
