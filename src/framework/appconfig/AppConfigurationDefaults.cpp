/*
 * Reads a JSON file into a new defaults object. An unreadable file or unsuitable text gives null,
 * so callers must check the result.
 */
#include "framework/appconfig/AppConfigurationDefaults.h"

#include "core/log/Log.h"
#include "engine/files/Files.h"

namespace framework {

std::shared_ptr<AppConfigurationDefaults> AppConfigurationDefaults::Load(const std::filesystem::path& file) {
    const auto text = engine::Files::ReadText(file);
    if (!text) {
        core::Log::Error("AppConfigurationDefaults: " + file.string() + " cannot be read; no shipped defaults");
        return nullptr;
    }
    auto parsed = core::ParseJson(*text);
    // Valid JSON of another kind, such as an array, is refused too: users of the configuration
    // look up members by name.
    if (!parsed || !parsed.value->is_object()) {
        core::Log::Error("AppConfigurationDefaults: " + file.string() + " is not a JSON object; no shipped defaults");
        return nullptr;
    }
    auto defaults = std::make_shared<AppConfigurationDefaults>();
    defaults->configuration = std::move(*parsed.value);
    return defaults;
}

} // namespace framework
