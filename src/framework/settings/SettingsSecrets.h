#pragma once
// The secret members of the framework settings: the backend client secret, the GameAnalytics secret key,
// the Facebook client token and the web-shop API key. They are kept out of the committed settings file
// (they live in the secrets file, see KorvelFrameworkSettingsLoader.h) and never logged or shown.
#include <array>
#include <string_view>

#include "core/json/Json.h"
#include "framework/settings/KorvelFrameworkSettings.h"

namespace framework::SettingsSecrets {

// Paths of the secret members in the settings' JSON form, "a.b" for a member of a member.
inline constexpr std::array<std::string_view, 4> SecretMembers = {
    "environmentInfo.ClientSecret",
    "GameAnalyticsKeys.SecretKey",
    "FacebookClientToken",
    "stashApiKey",
};

// What a shown secret reads as.
inline constexpr const char* Mask = "****";

// Takes the secret members out of a settings document and returns them as a document of their own (the
// secrets file's form); the paths that held a value that was set are listed in `found`.
core::Json ExtractSecrets(core::Json& settingsJson, std::vector<std::string>* found = nullptr);

// The secrets of `settings` in the secrets file's form.
core::Json SecretsToJson(const KorvelFrameworkSettings& settings);

// A settings document to show: every secret that is set replaced by the mask.
core::Json MaskSecrets(core::Json settingsJson);

// Applies the secret members of a secrets document to `settings` ("every member present"); any other
// member is ignored with a warning that names it. `source` names the file in log lines.
void ApplySecrets(const core::Json& secretsJson, KorvelFrameworkSettings& settings, std::string_view source);

} // namespace framework::SettingsSecrets
