/*
 * Holds three strings as a plain value that can be compared, filled from an
 * IReadOnlyEnvironmentInfo, and read from or written to JSON. One member table serves both
 * ReadJson and ToJson, so the two use the same keys.
 */
#pragma once
// The parent firm's backend environment and the app's credentials for it. The client secret comes from
// the secrets file, never from code or the committed settings (see KorvelFrameworkSettingsLoader.h).
#include <string>
#include <utility>

#include "core/json/JsonMembers.h"

namespace framework {

class IReadOnlyEnvironmentInfo {
public:
    virtual ~IReadOnlyEnvironmentInfo() = default;
    virtual std::string Environment() const = 0;
    virtual std::string AppId() const = 0;
    virtual std::string ClientSecret() const = 0;
};

struct SerializableEnvironmentInfo {
    std::string Environment;
    std::string AppId;
    std::string ClientSecret;

    // Declared because the constructors below would otherwise suppress the implicit default one;
    // all three strings then start empty.
    SerializableEnvironmentInfo() = default;
    SerializableEnvironmentInfo(std::string environment, std::string appId, std::string clientSecret)
        : Environment(std::move(environment)), AppId(std::move(appId)),
          ClientSecret(std::move(clientSecret)) {}
    // Copies the three strings once, so the record doesn't depend on the source object's lifetime.
    explicit SerializableEnvironmentInfo(const IReadOnlyEnvironmentInfo& info)
        : Environment(info.Environment()), AppId(info.AppId()), ClientSecret(info.ClientSecret()) {}

    bool operator==(const SerializableEnvironmentInfo&) const = default;
};

inline constexpr auto kSerializableEnvironmentInfoMembers =
    core::JsonMembers(core::Member("Environment", &SerializableEnvironmentInfo::Environment),
                      core::Member("AppId", &SerializableEnvironmentInfo::AppId),
                      core::Member("ClientSecret", &SerializableEnvironmentInfo::ClientSecret));

inline void ReadJson(const core::JsonReader& reader, SerializableEnvironmentInfo& value) {
    core::ReadMembers(reader, value, kSerializableEnvironmentInfoMembers);
}

// ClientSecret is included unmasked; SettingsTool passes the settings' JSON through MaskSecrets or
// ExtractSecrets before it shows or stores it.
inline core::Json ToJson(const SerializableEnvironmentInfo& value) {
    return core::MembersToJson(value, kSerializableEnvironmentInfoMembers);
}

} // namespace framework
