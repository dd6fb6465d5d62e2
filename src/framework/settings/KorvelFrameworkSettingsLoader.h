#pragma once
// Where the framework settings come from.
//
//   content/settings/KorvelFrameworkSettings.json   every field except the secrets (committed)
//   content/settings/secrets.json                   the secrets' committed values (development placeholders)
//   <data folder>/secrets.json                      overrides them on this machine (keep it owner-only)
//   $PELLUM_SECRETS_FILE                            a file that overrides them last
//
// Each file is applied over what came before, member by member. The secrets files may hold only the
// secret members (see SettingsSecrets.h); a secret found in the settings file itself is ignored with a
// warning. A file that is missing or does not parse gets one log line and leaves the values as they were,
// so a broken settings file gives the defaults. No value of a secret ever reaches a log line.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/settings/KorvelFrameworkSettings.h"

namespace framework {

inline constexpr const char* SettingsFileInContent = "settings/KorvelFrameworkSettings.json";
inline constexpr const char* SecretsFileInContent = "settings/secrets.json";
inline constexpr const char* SecretsFileInData = "secrets.json";
inline constexpr const char* SecretsFileEnvironmentVariable = "PELLUM_SECRETS_FILE";

enum class SettingsFileStatus { Loaded, Missing, Unreadable };

// Applies a settings file (secret members left out) over `settings`.
SettingsFileStatus ReadSettingsFile(const std::filesystem::path& file, KorvelFrameworkSettings& settings);
// Applies a secrets file over `settings`.
SettingsFileStatus ReadSecretsFile(const std::filesystem::path& file, KorvelFrameworkSettings& settings);

// The secrets files in the order they apply: content, data folder, environment variable (when set).
std::vector<std::filesystem::path> SecretsFiles(const std::filesystem::path& contentDir);

// A secret of the game kept in the same files (SettingsSecrets.h lists them): the text of the last secrets
// file that sets it, empty when none does.
std::string ReadGameSecret(const std::filesystem::path& contentDir, std::string_view name);

// The app's settings: defaults, the content file, then every secrets file.
std::shared_ptr<KorvelFrameworkSettings> LoadKorvelFrameworkSettings(const std::filesystem::path& contentDir);

} // namespace framework
