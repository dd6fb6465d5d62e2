#pragma once
// Reads the avatar catalogue asset (content/settings/AvatarsData.json).
#include <filesystem>
#include <memory>

#include "economy/avatars/Avatar.h"

namespace economy {

// Null, with an error in the log, when the file cannot be read or is not a JSON object.
std::shared_ptr<AvatarsData> LoadAvatarsData(const std::filesystem::path& file);

} // namespace economy
