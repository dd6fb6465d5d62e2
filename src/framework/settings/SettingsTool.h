#pragma once
// The two commands of the pellum-settings tool, kept here so tests can run them:
//   validate FILE [--secrets SECRETS]            checks the required fields; prints the settings with every
//                                                 secret masked, then the report
//   import-csv CSV SETTINGS_FILE [--secrets SECRETS]   fills the SDK keys and reach events from a key sheet;
//                                                 secrets go to the secrets file (owner-only), the rest to
//                                                 SETTINGS_FILE
// SECRETS defaults to "secrets.json" next to the settings file. Exit codes: 0 done (valid), 1 invalid or
// nothing imported, 2 a file could not be read or written.
#include <filesystem>
#include <optional>
#include <ostream>

namespace framework::SettingsTool {

std::filesystem::path DefaultSecretsFile(const std::filesystem::path& settingsFile);

int Validate(const std::filesystem::path& settingsFile,
             const std::optional<std::filesystem::path>& secretsFile, std::ostream& out);

int ImportCsv(const std::filesystem::path& csvFile, const std::filesystem::path& settingsFile,
              const std::optional<std::filesystem::path>& secretsFile, std::ostream& out);

} // namespace framework::SettingsTool
