#pragma once
// The framework's local settings: what a game team enters once per app and that never changes
// remotely (backend environment and credentials, analytics keys, ad placements, reach events, log
// level, notification permission policy). Loaded from content (see KorvelFrameworkSettingsLoader.h);
// nothing writes it at run time.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/json/JsonReader.h"
#include "engine/math/Color.h"
#include "framework/logging/KorvelLog.h"
#include "framework/settings/AdUnitDetails.h"
#include "framework/settings/KorvelPlatformSpecific.h"
#include "framework/settings/ReachEvents.h"
#include "framework/settings/SerializableEnvironmentInfo.h"

namespace framework {

struct GameKeysData;

struct UserPropertyData {
    std::string UserPropertyKey;
    bool operator==(const UserPropertyData&) const = default;
};

struct GameAnalyticsKeys {
    KorvelPlatformSpecificString GameKey;
    KorvelPlatformSpecificString SecretKey; // a secret: lives in the secrets file
    bool operator==(const GameAnalyticsKeys&) const = default;
};

enum class AuthorizationTypeEnum : std::int32_t { Manual = 0, AutoWithSession = 1 };

class KorvelFrameworkSettings {
public:
    static constexpr const char* ResourceName = "KorvelFrameworkSettings";

    KorvelFrameworkSettings();

    // The asset's name in reports ("KorvelFrameworkSettings is valid for use.").
    std::string name = ResourceName;

    // Fields in their stored order; `std::nullopt` is "not set".
    std::optional<std::string> ProjectId;
    std::optional<std::string> AppleStoreId;
    std::optional<KorvelPlatformSpecificString> GADApplicationIdentifier;
    std::string gradleVersion;
    KorvelLogLevel LogLevel = KorvelLogLevel::DEBUG;
    std::vector<ReachLevelEvent> ReachLevelEvents;
    std::vector<ReachDayEvent> ReachDayEvents;
    std::optional<SerializableEnvironmentInfo> environmentInfo;
    std::vector<KorvelPlatformSpecificString> portfolioAdUnits;
    std::vector<std::string> alternateIconPaths;
    std::vector<std::string> alternateIconNames;
    std::optional<framework::GameAnalyticsKeys> GameAnalyticsKeys;
    std::optional<std::string> FacebookAppId;
    std::optional<std::string> FacebookClientToken; // a secret
    std::vector<UserPropertyData> DefaultUserProperties;
    AdUnitDetails sondelSdkAdUnits;
    std::optional<std::string> stashApiKey; // a secret
    AuthorizationTypeEnum authorizationType = AuthorizationTypeEnum::AutoWithSession;
    std::int32_t sessionCountToAuthorize = 2;

    // ---- read-only values
    std::string GradleVersion() const; // without surrounding white space
    engine::Color LoadingScreenBackground() const { return engine::Color(0.14f, 0.13f, 0.13f, 1.0f); }
    std::optional<std::string> Environment() const;
    std::optional<std::string> ClientId() const;
    std::optional<std::string> ClientSecret() const;
    bool NoEnvironmentSelected() const;
    bool NoDevEnvironmentSelected() const;
    const std::vector<KorvelPlatformSpecificString>& PortfolioAdUnits() const { return portfolioAdUnits; }
    const std::vector<std::string>& AlternateIconPaths() const { return alternateIconPaths; }
    const std::vector<std::string>& AlternateIcons() const { return alternateIconNames; }
    const AdUnitDetails& SondelSdkAdUnits() const { return sondelSdkAdUnits; }
    const std::optional<std::string>& StashApiKey() const { return stashApiKey; }
    AuthorizationTypeEnum AuthorizationType() const { return authorizationType; }
    std::int32_t SessionCountToAuthorize() const { return sessionCountToAuthorize; }

    // ---- editor-side tools
    // Replaces ReachLevelEvents when `data` has an entry list; otherwise changes nothing.
    void SetReachLevelEvents(const ReachLevelEventsData* data);
    // The CSV key import: fills the SDK keys and the reach event ids. Returns false when the file did
    // not parse (nothing changed then) or had no rows.
    bool ParseFromCsv(const std::optional<std::string>& csvFile);
    // Walks the required fields and logs the report; returns whether the settings are valid.
    bool Validate() const;

private:
    void ParseGAD(const std::vector<GameKeysData>& rows);
    void ParseAnalytics(const std::vector<GameKeysData>& rows);
};

// JSON form: members named as the fields; enumerations as their numbers.
void ReadJson(const core::JsonReader& reader, UserPropertyData& value);
core::Json ToJson(const UserPropertyData& value);
void ReadJson(const core::JsonReader& reader, framework::GameAnalyticsKeys& value);
core::Json ToJson(const framework::GameAnalyticsKeys& value);
void ReadJson(const core::JsonReader& reader, KorvelFrameworkSettings& value);

// Every field, secrets included: for files that are written owner-only (the secrets file) or not at all.
core::Json ToJson(const KorvelFrameworkSettings& settings);

} // namespace framework
