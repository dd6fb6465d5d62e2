#pragma once
// The parent firm's backend environment and the app's credentials for it. The client secret comes from
// the secrets file, never from code or the committed settings (see KorvelFrameworkSettingsLoader.h).
#include <string>
#include <utility>

#include "core/json/JsonReader.h"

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

    SerializableEnvironmentInfo() = default;
    SerializableEnvironmentInfo(std::string environment, std::string appId, std::string clientSecret)
        : Environment(std::move(environment)), AppId(std::move(appId)),
          ClientSecret(std::move(clientSecret)) {}
    explicit SerializableEnvironmentInfo(const IReadOnlyEnvironmentInfo& info)
        : Environment(info.Environment()), AppId(info.AppId()), ClientSecret(info.ClientSecret()) {}

    bool operator==(const SerializableEnvironmentInfo&) const = default;
};

inline void ReadJson(const core::JsonReader& reader, SerializableEnvironmentInfo& value) {
    reader.Read("Environment", value.Environment);
    reader.Read("AppId", value.AppId);
    reader.Read("ClientSecret", value.ClientSecret);
}

} // namespace framework
