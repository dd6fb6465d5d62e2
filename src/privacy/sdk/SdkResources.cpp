#include "privacy/sdk/SdkResources.h"

#include "engine/files/Files.h"

namespace Sondel {
namespace {
std::filesystem::path& Folder() {
    static std::filesystem::path folder;
    return folder;
}
} // namespace

void SdkResources::SetFolder(std::filesystem::path folder) {
    Folder() = std::move(folder);
}

std::optional<std::string> SdkResources::Load(const std::string& name) {
    if (Folder().empty()) return std::nullopt;
    return engine::Files::ReadText(Folder() / (name + ".json"));
}

} // namespace Sondel
