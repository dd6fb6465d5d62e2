#pragma once
// The small pictures of the daily screens (the gem of a reward text, the calendar's check mark, the
// trophy and info buttons), vector art from content/badges/Icons.json drawn on first use.
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "core/json/Json.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/VectorPicture.h"

namespace screens {

class ArtIcons {
public:
    static constexpr const char* kContentFile = "badges/Icons.json";

    // A file that is missing or cannot be read gives no icons (and a log line).
    static std::shared_ptr<ArtIcons> Load(const std::filesystem::path& contentDir);
    static std::shared_ptr<ArtIcons> FromJson(const core::Json& document);

    // None for a name the file does not hold.
    std::shared_ptr<engine::Sprite> Get(const std::string& name) const;
    bool Has(const std::string& name) const { return pictures_.count(name) != 0; }

private:
    int pixelSize_ = 128;
    std::map<std::string, engine::VectorPicture> pictures_;
    mutable std::map<std::string, std::shared_ptr<engine::Sprite>> sprites_;
};

} // namespace screens
