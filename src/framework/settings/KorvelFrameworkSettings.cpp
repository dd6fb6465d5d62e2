/*
 * Gives the settings object its defaults, its derived values, the CSV key import, validation and
 * the JSON form. The import runs from ParseFromCsv, which gets the rows and stops early on
 * failure, to ParseGAD and ParseAnalytics, which pick rows by text in Type and Data and overwrite
 * the matching fields. Both work with pointers into the parsed rows, so the row vector must stay
 * alive and unchanged until they return. Reading and writing JSON share one member table per type,
 * so the names agree in both directions.
 */
#include "framework/settings/KorvelFrameworkSettings.h"

#include <algorithm>

#include "core/json/JsonMembers.h"
#include "core/log/Log.h"
#include "framework/settings/KorvelCsvParser.h"
#include "framework/settings/SettingsValidator.h"

namespace framework {
namespace {

// A fixed ASCII set, so trimming does not depend on the locale.
bool IsBlankChar(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string Trim(std::string_view text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && IsBlankChar(text[begin]))
        ++begin;
    while (end > begin && IsBlankChar(text[end - 1]))
        --end;
    return std::string(text.substr(begin, end - begin));
}

bool Contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

// The earliest row wins when a platform occurs twice; null means that no row is for it, and
// callers must check for that.
const GameKeysData* FirstFor(const std::vector<const GameKeysData*>& rows, engine::RuntimePlatform platform) {
    for (const auto* row : rows)
        if (row->Platform == platform) return row;
    return nullptr;
}

// One event id per distinct Data (in order of first appearance) among the Adjust rows with the prefix.
std::vector<KorvelPlatformSpecificString> EventIds(const std::vector<GameKeysData>& rows,
                                                   std::string_view prefix) {
    // `order` and `groups` run in parallel: groups[i] holds the rows whose Data is order[i]. Rows
    // appopen_a (iPhone), appopen_b (iPhone), appopen_a (Android) give two groups, the first with
    // two rows, and so two ids.
    std::vector<std::string> order;
    std::vector<std::vector<const GameKeysData*>> groups;
    for (const auto& row : rows) {
        if (!Contains(row.Type, "Adjust") || !row.Data.starts_with(prefix)) continue;
        auto it = std::find(order.begin(), order.end(), row.Data);
        if (it == order.end()) {
            order.push_back(row.Data);
            groups.emplace_back();
            // push_back may reallocate and invalidate `it`, so it is taken anew to point at the
            // added entry.
            it = order.end() - 1;
        }
        groups[static_cast<std::size_t>(it - order.begin())].push_back(&row);
    }
    std::vector<KorvelPlatformSpecificString> ids;
    for (const auto& group : groups) {
        KorvelPlatformSpecificString id;
        // A platform without a row in the group keeps an empty string, so the id is still produced
        // with one side filled.
        if (const auto* ios = FirstFor(group, engine::RuntimePlatform::IPhonePlayer)) id.iOS = ios->Value;
        if (const auto* android = FirstFor(group, engine::RuntimePlatform::Android))
            id.android = android->Value;
        ids.push_back(std::move(id));
    }
    return ids;
}

// The quoted names are the keys in stored files; changing one means that existing files no longer
// match it.
constexpr auto kUserPropertyMembers =
    core::JsonMembers(core::Member("UserPropertyKey", &UserPropertyData::UserPropertyKey));
constexpr auto kGameAnalyticsKeysMembers =
    core::JsonMembers(core::Member("GameKey", &framework::GameAnalyticsKeys::GameKey),
                      core::Member("SecretKey", &framework::GameAnalyticsKeys::SecretKey));
// The secret members are in this table too, so JSON made from it carries them. The object's `name`
// is not in the table.
constexpr auto kSettingsMembers = core::JsonMembers(
    core::Member("ProjectId", &KorvelFrameworkSettings::ProjectId),
    core::Member("AppleStoreId", &KorvelFrameworkSettings::AppleStoreId),
    core::Member("GADApplicationIdentifier", &KorvelFrameworkSettings::GADApplicationIdentifier),
    core::Member("gradleVersion", &KorvelFrameworkSettings::gradleVersion),
    core::Member("LogLevel", &KorvelFrameworkSettings::LogLevel),
    core::Member("ReachLevelEvents", &KorvelFrameworkSettings::ReachLevelEvents),
    core::Member("ReachDayEvents", &KorvelFrameworkSettings::ReachDayEvents),
    core::Member("environmentInfo", &KorvelFrameworkSettings::environmentInfo),
    core::Member("portfolioAdUnits", &KorvelFrameworkSettings::portfolioAdUnits),
    core::Member("alternateIconPaths", &KorvelFrameworkSettings::alternateIconPaths),
    core::Member("alternateIconNames", &KorvelFrameworkSettings::alternateIconNames),
    core::Member("GameAnalyticsKeys", &KorvelFrameworkSettings::GameAnalyticsKeys),
    core::Member("FacebookAppId", &KorvelFrameworkSettings::FacebookAppId),
    core::Member("FacebookClientToken", &KorvelFrameworkSettings::FacebookClientToken),
    core::Member("DefaultUserProperties", &KorvelFrameworkSettings::DefaultUserProperties),
    core::Member("sondelSdkAdUnits", &KorvelFrameworkSettings::sondelSdkAdUnits),
    core::Member("stashApiKey", &KorvelFrameworkSettings::stashApiKey),
    core::Member("authorizationType", &KorvelFrameworkSettings::authorizationType),
    core::Member("sessionCountToAuthorize", &KorvelFrameworkSettings::sessionCountToAuthorize));

} // namespace

// Only the ad placements need code here, as the other defaults stand at their declarations. Both
// platforms start with the same placement name.
KorvelFrameworkSettings::KorvelFrameworkSettings() {
    sondelSdkAdUnits.BannerAdUnit =
        KorvelPlatformSpecificString("InGameBanner.default", "InGameBanner.default");
    sondelSdkAdUnits.InterstitialAdUnit =
        KorvelPlatformSpecificString("LevelStartInterstitial.default", "LevelStartInterstitial.default");
    sondelSdkAdUnits.RewardedVideoAdUnit =
        KorvelPlatformSpecificString("RewardVideo.default", "RewardVideo.default");
}

// The field keeps its raw text; trimming happens on each call.
std::string KorvelFrameworkSettings::GradleVersion() const {
    return Trim(gradleVersion);
}

// std::nullopt means that there is no environment info at all; info with an empty name gives an
// empty string instead. NoEnvironmentSelected treats the two alike.
std::optional<std::string> KorvelFrameworkSettings::Environment() const {
    if (!environmentInfo) return std::nullopt;
    return environmentInfo->Environment;
}
// The client id is stored as the environment info's AppId.
std::optional<std::string> KorvelFrameworkSettings::ClientId() const {
    if (!environmentInfo) return std::nullopt;
    return environmentInfo->AppId;
}
std::optional<std::string> KorvelFrameworkSettings::ClientSecret() const {
    if (!environmentInfo) return std::nullopt;
    return environmentInfo->ClientSecret;
}

bool KorvelFrameworkSettings::NoEnvironmentSelected() const {
    return !environmentInfo || environmentInfo->Environment.empty();
}

// The first test must come first, because it also proves that environmentInfo is set before it is
// dereferenced. "dev" and an empty name give false; any other text, "Dev" included, gives true.
bool KorvelFrameworkSettings::NoDevEnvironmentSelected() const {
    return !NoEnvironmentSelected() && environmentInfo->Environment != "dev";
}

void KorvelFrameworkSettings::SetReachLevelEvents(const ReachLevelEventsData* data) {
    if (data == nullptr) return;
    ReachLevelEvents = data->GetReachLevelData();
}

// Both failure checks come before the first write, so a false result leaves every field as it was.
// An absent file ends in the second check, since the parser returns an empty list for it.
bool KorvelFrameworkSettings::ParseFromCsv(const std::optional<std::string>& csvFile) {
    KorvelCsvParser parser;
    const auto rows = parser.Parse(csvFile);
    if (!rows) return false;
    if (rows->empty()) {
        core::Log::Error("[KorvelFramework] Csv parse result is empty!");
        return false;
    }
    core::Log::Info("[KorvelFramework] Csv parse is successful!");
    ParseGAD(*rows);
    ParseAnalytics(*rows);
    return true;
}

// Both platforms are written even when no AdMob row is found, so an id missing from the CSV
// becomes an empty string and does not keep its earlier value.
void KorvelFrameworkSettings::ParseGAD(const std::vector<GameKeysData>& rows) {
    std::vector<const GameKeysData*> adMob;
    for (const auto& row : rows)
        if (Contains(row.Type, "AdMob")) adMob.push_back(&row);
    // SetValue needs an object to write to, and the optional may still be unset.
    if (!GADApplicationIdentifier) GADApplicationIdentifier.emplace();
    const auto* ios = FirstFor(adMob, engine::RuntimePlatform::IPhonePlayer);
    const auto* android = FirstFor(adMob, engine::RuntimePlatform::Android);
    GADApplicationIdentifier->SetValue(ios ? ios->Value : std::string(),
                                       engine::RuntimePlatform::IPhonePlayer);
    GADApplicationIdentifier->SetValue(android ? android->Value : std::string(),
                                       engine::RuntimePlatform::Android);
}

// Handles three kinds of fields with different rules for missing rows: GameAnalytics and Facebook
// fields keep their values when nothing matches, while the reach event lists are replaced in any
// case.
void KorvelFrameworkSettings::ParseAnalytics(const std::vector<GameKeysData>& rows) {
    // `field` picks which of the two keys to fill; a plain function pointer is enough because the
    // lambdas passed in capture nothing. The type is written with its namespace because the member
    // of the same name hides it inside the class.
    const auto gameAnalyticsKey = [&](std::string_view data,
                                      KorvelPlatformSpecificString& (*field)(framework::GameAnalyticsKeys&)) {
        std::vector<const GameKeysData*> found;
        for (const auto& row : rows)
            if (Contains(row.Type, "GameAnalytics") && Contains(row.Data, data)) found.push_back(&row);
        // Without a matching row the stored key stays. With a row for just one platform the other
        // side is cleared: an Android row alone sets `android` and empties `iOS`.
        if (found.empty()) return;
        // Created only when unset, since a second emplace would wipe the game key stored by the
        // first call.
        if (!GameAnalyticsKeys) GameAnalyticsKeys.emplace();
        KorvelPlatformSpecificString& target = field(*GameAnalyticsKeys);
        const auto* ios = FirstFor(found, engine::RuntimePlatform::IPhonePlayer);
        const auto* android = FirstFor(found, engine::RuntimePlatform::Android);
        target.SetValue(ios ? Trim(ios->Value) : std::string(), engine::RuntimePlatform::IPhonePlayer);
        target.SetValue(android ? Trim(android->Value) : std::string(), engine::RuntimePlatform::Android);
    };
    gameAnalyticsKey("Game Key", [](framework::GameAnalyticsKeys& k) -> KorvelPlatformSpecificString& {
        return k.GameKey;
    });
    gameAnalyticsKey("Secret Key", [](framework::GameAnalyticsKeys& k) -> KorvelPlatformSpecificString& {
        return k.SecretKey;
    });

    // The first matching row wins whatever its platform, as these fields hold one value for both.
    const auto facebook = [&](std::string_view data, std::optional<std::string>& field) {
        for (const auto& row : rows) {
            if (Contains(row.Type, "Facebook") && Contains(row.Data, data)) {
                field = Trim(row.Value);
                return;
            }
        }
    };
    facebook("App Id", FacebookAppId);
    facebook("Client Token", FacebookClientToken);

    // New ids; the day and level numbers entered by hand are kept by position.
    std::vector<ReachDayEvent> days;
    for (auto& id : EventIds(rows, "appopen_"))
        days.push_back({0, std::move(id)});
    // With stored days 1, 3, 7 and four new ids the result is 1, 3, 7, 0; with two new ids the 7
    // is dropped. Position means order of first appearance in the CSV, so moving rows there pairs
    // the numbers with other ids.
    for (std::size_t i = 0; i < days.size() && i < ReachDayEvents.size(); ++i)
        days[i].DayIndex = ReachDayEvents[i].DayIndex;
    // The old list must stay intact until its day numbers are copied, so the replacement comes
    // last. Without matching rows the list becomes empty.
    ReachDayEvents = std::move(days);

    std::vector<ReachLevelEvent> levels;
    for (auto& id : EventIds(rows, "korvelevent_"))
        levels.push_back({0, std::move(id)});
    // Same pairing by position as for the days; a level beyond the old list keeps 0.
    for (std::size_t i = 0; i < levels.size() && i < ReachLevelEvents.size(); ++i)
        levels[i].LevelIndex = ReachLevelEvents[i].LevelIndex;
    ReachLevelEvents = std::move(levels);
}

// The report is logged in both cases, and only the log level depends on the outcome. `name` is the
// title under which the report appears.
bool KorvelFrameworkSettings::Validate() const {
    const ValidationResult result = SettingsValidator::Validate(this);
    const std::string report = FormatValidationReport(name, result);
    if (result.IsValid())
        core::Log::Info(report);
    else
        core::Log::Error(report);
    return result.IsValid();
}

void ReadJson(const core::JsonReader& reader, UserPropertyData& value) {
    core::ReadMembers(reader, value, kUserPropertyMembers);
}

core::Json ToJson(const UserPropertyData& value) {
    return core::MembersToJson(value, kUserPropertyMembers);
}

void ReadJson(const core::JsonReader& reader, framework::GameAnalyticsKeys& value) {
    core::ReadMembers(reader, value, kGameAnalyticsKeysMembers);
}

core::Json ToJson(const framework::GameAnalyticsKeys& value) {
    return core::MembersToJson(value, kGameAnalyticsKeysMembers);
}

void ReadJson(const core::JsonReader& reader, KorvelFrameworkSettings& value) {
    core::ReadMembers(reader, value, kSettingsMembers);
}

core::Json ToJson(const KorvelFrameworkSettings& value) {
    return core::MembersToJson(value, kSettingsMembers);
}

} // namespace framework
