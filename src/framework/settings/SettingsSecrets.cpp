/*
 * Separates the secret members of the settings from the rest and puts them back. SecretMembers
 * drives the work: Split turns each path into an outer and an inner key, ExtractSecrets moves the
 * values found there into a second document, and MaskSecrets replaces them in place. SecretsToJson
 * builds on ExtractSecrets, while ApplySecrets goes the other way and reads a secrets document
 * into a settings object. Its log lines name keys and the source, not values.
 */
#include "framework/settings/SettingsSecrets.h"

#include <string>
#include <vector>

#include "core/json/JsonReader.h"
#include "core/log/Log.h"

namespace framework::SettingsSecrets {
namespace {

// "a.b" -> ("a", "b"); "a" -> ("a", "").
std::pair<std::string, std::string> Split(std::string_view path) {
    const auto dot = path.find('.');
    if (dot == std::string_view::npos) return {std::string(path), {}};
    return {std::string(path.substr(0, dot)), std::string(path.substr(dot + 1))};
}

// An object counts as set when some value inside it does: {"x": "", "y": null} is not set, {"x":
// "", "y": "k"} is. Numbers, booleans and arrays count as set whatever they hold.
bool IsSet(const core::Json& value) {
    if (value.is_string()) return !value.get_ref<const std::string&>().empty();
    if (value.is_object()) {
        for (const auto& member : value)
            if (IsSet(member)) return true;
        return false;
    }
    return !value.is_null();
}

// Empty strings and nulls pass through, so the output still shows which secrets are missing.
// Objects keep their keys and are masked value by value; an array becomes a single mask.
core::Json MaskValue(const core::Json& value) {
    if (value.is_string()) return value.get_ref<const std::string&>().empty() ? value : core::Json(Mask);
    if (value.is_object()) {
        core::Json out = value;
        for (auto& member : out)
            member = MaskValue(member);
        return out;
    }
    return value.is_null() ? value : core::Json(Mask);
}

// Secrets of the game that share the file; the framework leaves them to the game.
constexpr std::string_view GameSecretMembers[] = {"cacheCodingKey", "geoLocationApiKey"};

bool IsSecretPath(std::string_view path) {
    for (auto secret : SecretMembers)
        if (secret == path) return true;
    return false;
}

bool IsGameSecret(std::string_view path) {
    for (auto secret : GameSecretMembers)
        if (secret == path) return true;
    return false;
}

} // namespace

core::Json ExtractSecrets(core::Json& settingsJson, std::vector<std::string>* found) {
    core::Json secrets = core::Json::object();
    if (!settingsJson.is_object()) return secrets;
    for (auto path : SecretMembers) {
        const auto [outer, inner] = Split(path);
        auto it = settingsJson.find(outer);
        if (it == settingsJson.end()) continue;
        if (inner.empty()) {
            // The check has to come before the move, which takes the value out of the settings
            // document.
            if (found && IsSet(*it)) found->emplace_back(path);
            secrets[outer] = std::move(*it);
            settingsJson.erase(outer);
            continue;
        }
        if (!it->is_object()) continue;
        auto innerIt = it->find(inner);
        if (innerIt == it->end()) continue;
        if (found && IsSet(*innerIt)) found->emplace_back(path);
        // Indexing creates the outer object in secrets on first use. The outer object in the
        // settings stays, even if this was its last member.
        secrets[outer][inner] = std::move(*innerIt);
        it->erase(inner);
    }
    return secrets;
}

core::Json SecretsToJson(const KorvelFrameworkSettings& settings) {
    core::Json full = ToJson(settings);
    core::Json secrets = ExtractSecrets(full);
    // Only what is set: an absent secret stays absent rather than written as null.
    for (auto it = secrets.begin(); it != secrets.end();) {
        if (it->is_object()) {
            // erase returns the next position, so the iterator is advanced only when nothing was
            // erased. Only nulls go; an empty string is kept.
            for (auto inner = it->begin(); inner != it->end();)
                inner = inner->is_null() ? it->erase(inner) : std::next(inner);
            // An outer object left without members is dropped as well, so {"environmentInfo":
            // {"ClientSecret": null}} yields {}.
            if (it->empty()) {
                it = secrets.erase(it);
                continue;
            }
        } else if (it->is_null()) {
            it = secrets.erase(it);
            continue;
        }
        ++it;
    }
    return secrets;
}

core::Json MaskSecrets(core::Json settingsJson) {
    if (!settingsJson.is_object()) return settingsJson;
    for (auto path : SecretMembers) {
        const auto [outer, inner] = Split(path);
        auto it = settingsJson.find(outer);
        if (it == settingsJson.end()) continue;
        if (inner.empty()) {
            *it = MaskValue(*it);
        } else if (it->is_object()) {
            auto innerIt = it->find(inner);
            if (innerIt != it->end()) *innerIt = MaskValue(*innerIt);
        }
    }
    return settingsJson;
}

void ApplySecrets(const core::Json& secretsJson, KorvelFrameworkSettings& settings, std::string_view source) {
    if (!secretsJson.is_object()) {
        core::Log::ErrorF("KorvelFrameworkSettings: the secrets in {} are not a JSON object; ignored",
                          source);
        return;
    }
    const std::string context = "secrets";
    // This first pass only warns; the values are read below.
    for (auto it = secretsJson.begin(); it != secretsJson.end(); ++it) {
        const std::string& key = it.key();
        // An object under a non-secret key is checked member by member: "environmentInfo" holding
        // "AppId" and "ClientSecret" warns about 'environmentInfo.AppId' alone.
        if (it->is_object() && !IsSecretPath(key)) {
            for (auto inner = it->begin(); inner != it->end(); ++inner)
                if (!IsSecretPath(key + "." + inner.key()))
                    core::Log::WarningF(
                        "KorvelFrameworkSettings: {} holds '{}.{}', which is no secret; ignored", source, key,
                        inner.key());
        } else if (!IsSecretPath(key) && !IsGameSecret(key)) {
            core::Log::WarningF("KorvelFrameworkSettings: {} holds '{}', which is no secret; ignored", source,
                                key);
        }
    }
    const core::JsonReader reader(secretsJson, context);

    if (reader.Has("environmentInfo") && secretsJson["environmentInfo"].is_object()) {
        const core::JsonReader env(secretsJson["environmentInfo"], context + ".environmentInfo");
        std::string secret;
        // environmentInfo is created only once a secret was read, so a secrets file without
        // ClientSecret doesn't turn an unset group into a set one.
        if (env.Read("ClientSecret", secret)) {
            if (!settings.environmentInfo) settings.environmentInfo.emplace();
            settings.environmentInfo->ClientSecret = std::move(secret);
        }
    }
    if (reader.Has("GameAnalyticsKeys") && secretsJson["GameAnalyticsKeys"].is_object()) {
        const core::JsonReader keys(secretsJson["GameAnalyticsKeys"], context + ".GameAnalyticsKeys");
        // Reading starts from the present key and goes through a local, so the settings change
        // only when Read reports success.
        KorvelPlatformSpecificString secret = settings.GameAnalyticsKeys
                                                  ? settings.GameAnalyticsKeys->SecretKey
                                                  : KorvelPlatformSpecificString();
        if (keys.Read("SecretKey", secret)) {
            if (!settings.GameAnalyticsKeys) settings.GameAnalyticsKeys.emplace();
            settings.GameAnalyticsKeys->SecretKey = std::move(secret);
        }
    }
    reader.Read("FacebookClientToken", settings.FacebookClientToken);
    reader.Read("stashApiKey", settings.stashApiKey);
}

} // namespace framework::SettingsSecrets
