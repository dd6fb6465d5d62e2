#pragma once
// What the build leaves in "build_version_cache.json": the framework's version, the app's version,
// the build number and when the build was made. Absent keys read as none.
#include <optional>
#include <string>

#include "core/json/Json.h"

namespace debug {

struct BuildVersionData {
    std::optional<std::string> frameworkVersion;
    std::optional<std::string> buildVersion;
    std::optional<std::string> buildNumber;
    std::optional<std::string> buildTimestamp;

    // Non-text values read as none; a document that is not an object gives no values.
    static BuildVersionData FromJson(const core::Json& json);
};

} // namespace debug
