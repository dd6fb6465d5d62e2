#pragma once
// The configuration the game ships with (the text the backend serves, as built): what the remote
// configuration service installs when it has neither a fetched nor a cached configuration, so a first
// start offline behaves as a first start online does.
#include <filesystem>
#include <memory>

#include "core/json/Json.h"

namespace framework {

struct AppConfigurationDefaults {
    core::Json configuration = core::Json::object();

    // The shipped file; nothing (with an error logged) when it is missing or not a JSON object.
    static std::shared_ptr<AppConfigurationDefaults> Load(const std::filesystem::path& file);
};

} // namespace framework
