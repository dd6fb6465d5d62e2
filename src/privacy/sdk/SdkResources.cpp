/*
 * Keeps one folder path in the current process context and reads JSON text files below it by name;
 * SetFolder has to run before Load can find anything.
 */
#include "privacy/sdk/SdkResources.h"

#include "core/context/ProcessContext.h"
#include "engine/files/Files.h"

namespace Sondel {
namespace {
struct ResourceFolder {
    std::filesystem::path path;
};
std::filesystem::path& Folder() {
    return core::ProcessContext::Current().Get<ResourceFolder>().path;
}
} // namespace

void SdkResources::SetFolder(std::filesystem::path folder) {
    Folder() = std::move(folder);
}

std::optional<std::string> SdkResources::Load(const std::string& name) {
    if (Folder().empty()) return std::nullopt;
    // The suffix is added to the whole name, so a slash in it still selects a subfolder.
    return engine::Files::ReadText(Folder() / (name + ".json"));
}

} // namespace Sondel
