/*
 * Runs the validate and import commands on a settings file and its secrets file, writing messages
 * to the given stream and returning an exit code. Validate loads both files into one settings
 * object, prints it masked, then prints the report. ImportCsv holds each file as a raw JSON
 * document, which preserves members the settings type doesn't know, next to the parsed settings
 * that the key sheet fills. The parsed result is split into secret and other members, and each
 * part is overlaid on its own raw document.
 */
#include "framework/settings/SettingsTool.h"

#include "core/json/Json.h"
#include "core/log/Log.h"
#include "engine/files/Files.h"
#include "framework/settings/KorvelFrameworkSettingsLoader.h"
#include "framework/settings/SettingsSecrets.h"
#include "framework/settings/SettingsValidator.h"

namespace framework::SettingsTool {
namespace {

// A document to keep members this tool does not know about; empty when the file is absent.
std::optional<core::Json> ReadObjectOrEmpty(const std::filesystem::path& file) {
    // Absent and broken files are told apart: absent gives {}, while unreadable text, a parse
    // failure or a non-object such as [] gives nullopt, which makes ImportCsv stop.
    if (!engine::Files::Exists(file)) return core::Json::object();
    const auto text = engine::Files::ReadText(file);
    if (!text) return std::nullopt;
    auto parsed = core::ParseJson(*text);
    if (!parsed || !parsed.value->is_object()) return std::nullopt;
    return std::move(*parsed.value);
}

// Writes `update`'s members over `base`, one level deep, so unknown members of either level survive.
void Overlay(core::Json& base, const core::Json& update) {
    for (auto it = update.begin(); it != update.end(); ++it) {
        // With base {"a": {"x": 1, "y": 2}} and update {"a": {"x": 5}}, the result is {"a": {"x":
        // 5, "y": 2}}. Deeper objects and arrays are replaced whole.
        if (it->is_object() && base.contains(it.key()) && base[it.key()].is_object()) {
            for (auto inner = it->begin(); inner != it->end(); ++inner)
                base[it.key()][inner.key()] = *inner;
        } else {
            base[it.key()] = *it;
        }
    }
}

} // namespace

std::filesystem::path DefaultSecretsFile(const std::filesystem::path& settingsFile) {
    return settingsFile.parent_path() / "secrets.json";
}

int Validate(const std::filesystem::path& settingsFile,
             const std::optional<std::filesystem::path>& secretsFile, std::ostream& out) {
    KorvelFrameworkSettings settings;
    settings.name = settingsFile.stem().string();
    if (ReadSettingsFile(settingsFile, settings) != SettingsFileStatus::Loaded) {
        out << "cannot validate " << settingsFile.string() << ": the file is missing or does not parse\n";
        return 2;
    }
    const auto secrets = secretsFile.value_or(DefaultSecretsFile(settingsFile));
    const auto secretsStatus = ReadSecretsFile(secrets, settings);
    // A missing secrets file is an error only when the caller named it; at the default path it is
    // tolerated.
    if (secretsStatus == SettingsFileStatus::Unreadable ||
        (secretsFile && secretsStatus == SettingsFileStatus::Missing)) {
        out << "cannot read the secrets file " << secrets.string() << "\n";
        return 2;
    }
    out << "Settings (secrets masked):\n"
        << core::WriteJsonIndented(SettingsSecrets::MaskSecrets(ToJson(settings))) << "\n";
    const ValidationResult result = SettingsValidator::Validate(&settings);
    const std::string report = FormatValidationReport(settings.name, result);
    out << report;
    if (result.IsValid()) out << "\n";
    // A missing secret is entered in the secrets file, never in the settings file that is committed.
    for (const auto member : SettingsSecrets::SecretMembers) {
        const auto dot = member.rfind('.');
        const std::string leaf(dot == std::string_view::npos ? member : member.substr(dot + 1));
        // Messages quote the field name, so a failed SecretKey is found as 'SecretKey' and leads
        // to the hint for GameAnalyticsKeys.SecretKey. The quotes keep a longer name from
        // matching.
        if (report.find("'" + leaf + "'") != std::string::npos)
            out << std::string(member) << " is a secret: it belongs in " << secrets.string()
                << ", not in the settings file\n";
    }
    return result.IsValid() ? 0 : 1;
}

int ImportCsv(const std::filesystem::path& csvFile, const std::filesystem::path& settingsFile,
              const std::optional<std::filesystem::path>& secretsFile, std::ostream& out) {
    const auto secretsPath = secretsFile.value_or(DefaultSecretsFile(settingsFile));
    // Files that exist but do not parse are left alone: overwriting them would lose what they hold.
    auto settingsDocument = ReadObjectOrEmpty(settingsFile);
    if (!settingsDocument) {
        out << "not importing: " << settingsFile.string() << " cannot be read as a JSON object\n";
        return 2;
    }
    auto secretsDocument = ReadObjectOrEmpty(secretsPath);
    if (!secretsDocument) {
        out << "not importing: " << secretsPath.string() << " cannot be read as a JSON object\n";
        return 2;
    }

    KorvelFrameworkSettings settings;
    // Current values are loaded first, so ParseFromCsv starts from the present settings instead of
    // the defaults.
    if (engine::Files::Exists(settingsFile)) ReadSettingsFile(settingsFile, settings);
    if (engine::Files::Exists(secretsPath)) ReadSecretsFile(secretsPath, settings);

    std::optional<std::string> csv;
    if (engine::Files::IsFile(csvFile)) csv = engine::Files::ReadText(csvFile);
    // Nothing has been written up to here, so a refused import leaves both files as they were.
    if (!settings.ParseFromCsv(csv)) {
        out << "nothing imported from " << csvFile.string() << "\n";
        return 1;
    }

    core::Json updated = ToJson(settings);
    // The returned secrets are dropped because this call serves only to strip them from updated;
    // SecretsToJson supplies them again below.
    SettingsSecrets::ExtractSecrets(updated);
    core::Json newSettings = *settingsDocument;
    SettingsSecrets::ExtractSecrets(newSettings); // never written back into the settings file
    Overlay(newSettings, updated);
    if (!engine::Files::WriteAtomic(settingsFile, core::WriteJsonIndented(newSettings) + "\n")) {
        out << "could not write " << settingsFile.string() << "\n";
        return 2;
    }
    out << "wrote " << settingsFile.string() << "\n";

    core::Json newSecrets = *secretsDocument;
    Overlay(newSecrets, SettingsSecrets::SecretsToJson(settings));
    // The secrets file is written only when its content would change. With no secrets and no file,
    // {} equals {} and none is created.
    if (newSecrets != *secretsDocument) {
        if (!engine::Files::WriteAtomic(secretsPath, core::WriteJsonIndented(newSecrets) + "\n",
                                        engine::FileAccess::OwnerOnly)) {
            out << "could not write " << secretsPath.string() << "\n";
            return 2;
        }
        out << "wrote " << secretsPath.string() << " (owner-only)\n";
    }
    return 0;
}

} // namespace framework::SettingsTool
