/*
 * Builds the framework settings in layers: built-in defaults, the content settings file, then each
 * secrets file in the order given by SecretsFiles, so a later file overrides an earlier one.
 * ReadDocument is the common gate: it tells a missing file from an unusable one through `status`,
 * and callers apply a document only when it returns one. A bad file therefore costs its own layer
 * and loading goes on. ReadGameSecret walks the same secrets files for a single named text.
 */
#include "framework/settings/KorvelFrameworkSettingsLoader.h"

#include <cstdlib>

#include <sys/stat.h>

#include "core/json/Json.h"
#include "core/json/JsonReader.h"
#include "core/log/Log.h"
#include "engine/files/Files.h"
#include "engine/files/Paths.h"
#include "framework/settings/SettingsSecrets.h"

namespace framework {
namespace {

constexpr const char* Tag = "KorvelFrameworkSettings";

// The parsed document, or nothing (with the reason logged; never the parser's text, which may quote a
// secret).
std::optional<core::Json> ReadDocument(const std::filesystem::path& file, SettingsFileStatus& status,
                                       bool missingIsError) {
    // Tested before reading, so that absence is reported as Missing and not as Unreadable. Secrets
    // files pass `missingIsError` as false and leave it to the caller to warn.
    if (!engine::Files::IsFile(file)) {
        status = SettingsFileStatus::Missing;
        if (missingIsError) core::Log::ErrorF("{}: {} not found; using the defaults", Tag, file.string());
        return std::nullopt;
    }
    const auto text = engine::Files::ReadText(file);
    if (!text) {
        status = SettingsFileStatus::Unreadable;
        core::Log::ErrorF("{}: {} cannot be read; it is not applied", Tag, file.string());
        return std::nullopt;
    }
    auto parsed = core::ParseJson(*text);
    // The value may be touched only after the parse succeeded, so the order of the two tests
    // matters. Valid JSON such as an array is refused too, because the callers look up members by
    // name.
    if (!parsed || !parsed.value->is_object()) {
        status = SettingsFileStatus::Unreadable;
        if (!parsed)
            core::Log::ErrorF("{}: {} is not valid JSON (error at byte {}); it is not applied", Tag,
                              file.string(), parsed.errorByte);
        else
            core::Log::ErrorF("{}: {} is not a JSON object; it is not applied", Tag, file.string());
        return std::nullopt;
    }
    status = SettingsFileStatus::Loaded;
    return std::move(*parsed.value);
}

} // namespace

SettingsFileStatus ReadSettingsFile(const std::filesystem::path& file, KorvelFrameworkSettings& settings) {
    SettingsFileStatus status = SettingsFileStatus::Missing;
    auto document = ReadDocument(file, status, true);
    if (!document) return status;
    std::vector<std::string> found;
    // Must run before Populate, so that secret members are out of the document when its values
    // reach the settings.
    SettingsSecrets::ExtractSecrets(*document, &found);
    for (const auto& path : found)
        core::Log::WarningF(
            "{}: {} holds the secret '{}'; it is ignored there, secrets belong in a secrets file", Tag,
            file.string(), path);
    core::Populate(*document, settings, Tag);
    return status;
}

SettingsFileStatus ReadSecretsFile(const std::filesystem::path& file, KorvelFrameworkSettings& settings) {
    SettingsFileStatus status = SettingsFileStatus::Missing;
    auto document = ReadDocument(file, status, false);
    if (!document) return status;
    SettingsSecrets::ApplySecrets(*document, settings, file.string());
    return status;
}

// The positions are part of the contract: LoadKorvelFrameworkSettings takes index 0 as the content
// file and index 2 as the one from the environment, so a new entry must not shift them.
std::vector<std::filesystem::path> SecretsFiles(const std::filesystem::path& contentDir) {
    std::vector<std::filesystem::path> files{contentDir / SecretsFileInContent,
                                             std::filesystem::path(engine::Paths::persistentDataPath()) /
                                                 SecretsFileInData};
    // A variable set to an empty text counts as unset, so the list has two or three entries.
    if (const char* env = std::getenv(SecretsFileEnvironmentVariable); env != nullptr && *env != '\0')
        files.emplace_back(env);
    return files;
}

std::string ReadGameSecret(const std::filesystem::path& contentDir, std::string_view name) {
    std::string value;
    // There is no stop at the first hit, because the last file wins: "a" in content and "c" in the
    // environment's file give "c".
    for (const auto& file : SecretsFiles(contentDir)) {
        SettingsFileStatus status = SettingsFileStatus::Missing;
        const auto document = ReadDocument(file, status, false);
        if (!document) continue;
        const auto it = document->find(std::string(name));
        // The type test must precede get_ref, which needs a string. An empty or non-string value
        // is skipped, so it cannot erase one found earlier.
        if (it != document->end() && it->is_string() && !it->get_ref<const std::string&>().empty())
            value = it->get<std::string>();
    }
    return value;
}

std::shared_ptr<KorvelFrameworkSettings>
LoadKorvelFrameworkSettings(const std::filesystem::path& contentDir) {
    auto settings = std::make_shared<KorvelFrameworkSettings>();
    // The status can be ignored: ReadDocument has logged a failure, and the defaults then stay in
    // place.
    ReadSettingsFile(contentDir / SettingsFileInContent, *settings);
    const auto files = SecretsFiles(contentDir);
    for (std::size_t i = 0; i < files.size(); ++i) {
        const auto status = ReadSecretsFile(files[i], *settings);
        // Index 2 exists only when the variable is set, so a missing file there means that a named
        // path leads nowhere. The data folder's file may be absent without a warning.
        const bool fromEnvironment = i == 2;
        if (status == SettingsFileStatus::Missing && (i == 0 || fromEnvironment))
            core::Log::WarningF("{}: secrets file {} not found", Tag, files[i].string());
        // The committed placeholders are public anyway; a machine's own secrets should not be.
        struct stat info {};
        // The mask 077 keeps the group and other permission bits: mode 0600 gives 0 and passes,
        // 0644 gives 044 and warns. The file has already been applied by then, so this only
        // informs.
        if (i > 0 && status == SettingsFileStatus::Loaded && ::stat(files[i].c_str(), &info) == 0 &&
            (info.st_mode & 077) != 0)
            core::Log::WarningF("{}: {} can be read by others; make it owner-only (chmod 600)", Tag,
                                files[i].string());
    }
    return settings;
}

} // namespace framework
