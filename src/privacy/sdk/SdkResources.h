#pragma once
// The text resources the SDK ships with the app ("sondel-l10n/erasure" is the file
// "<folder>/sondel-l10n/erasure.json"). The app names the folder at start.
#include <filesystem>
#include <optional>
#include <string>

namespace Sondel {

class SdkResources {
public:
    static void SetFolder(std::filesystem::path folder);
    // Nothing when the folder is not set or the resource is missing.
    static std::optional<std::string> Load(const std::string& name);
};

} // namespace Sondel
