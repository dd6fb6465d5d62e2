/*
 * Loads the catalogue in three steps, reading the text, parsing it and populating a new
 * AvatarsData, and gives up with a logged error if either of the first two fails.
 */
#include "economy/avatars/AvatarsDataFile.h"

#include "core/json/Json.h"
#include "core/log/Log.h"
#include "engine/files/Files.h"

namespace economy {

std::shared_ptr<AvatarsData> LoadAvatarsData(const std::filesystem::path& file) {
    const auto text = engine::Files::ReadText(file);
    if (!text) {
        core::Log::ErrorF("AvatarsData: {} could not be read", file.string());
        return nullptr;
    }
    const auto parsed = core::ParseJson(*text);
    // The parse result is tested before its value is dereferenced; text that does not parse and
    // valid JSON such as a top-level [] both end here.
    if (!parsed || !parsed.value->is_object()) {
        core::Log::ErrorF("AvatarsData: {} is not a JSON object (byte {})", file.string(), parsed.errorByte);
        return nullptr;
    }
    auto data = std::make_shared<AvatarsData>();
    core::Populate(*parsed.value, *data, "AvatarsData");
    return data;
}

} // namespace economy
