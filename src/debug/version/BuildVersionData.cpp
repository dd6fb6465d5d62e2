/*
 * Turns the parsed version document into four optional texts, looking up each key by itself so
 * that one bad value does not cost the others.
 */
#include "debug/version/BuildVersionData.h"

namespace debug {

BuildVersionData BuildVersionData::FromJson(const core::Json& json) {
    BuildVersionData data;
    if (!json.is_object()) return data;
    // A number such as 42 gives nullopt here, not the text "42".
    auto text = [&json](const char* key) -> std::optional<std::string> {
        const auto it = json.find(key);
        if (it == json.end() || !it->is_string()) return std::nullopt;
        return it->get<std::string>();
    };
    data.frameworkVersion = text("frameworkVersion");
    data.buildVersion = text("buildVersion");
    data.buildNumber = text("buildNumber");
    data.buildTimestamp = text("buildTimestamp");
    return data;
}

} // namespace debug
