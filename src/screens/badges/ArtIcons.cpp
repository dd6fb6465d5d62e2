/*
 * Reads named vector pictures from a JSON document and turns each into a sprite when it is first
 * asked for. Load always returns an object, empty on failure, so callers need no null check on it.
 */
#include "screens/badges/ArtIcons.h"

#include <algorithm>

#include "core/log/Log.h"
#include "engine/files/Files.h"
#include "screens/badges/VectorArtJson.h"

namespace screens {

std::shared_ptr<ArtIcons> ArtIcons::Load(const std::filesystem::path& contentDir) {
    const auto path = contentDir / kContentFile;
    const auto text = engine::Files::ReadText(path);
    // A missing file becomes an empty parse result, so it shares the error branch with broken
    // JSON.
    const auto parsed = text ? core::ParseJson(*text) : core::JsonParseResult{};
    if (!parsed || !parsed.value->is_object()) {
        core::Log::Error("Icons: " + path.string() + " cannot be read as a JSON object; the icons stay blank");
        return std::make_shared<ArtIcons>();
    }
    return FromJson(*parsed.value);
}

std::shared_ptr<ArtIcons> ArtIcons::FromJson(const core::Json& document) {
    auto icons = std::make_shared<ArtIcons>();
    // Sizes are held to 16 to 1024: 4000 becomes 1024. A missing or non-integer size keeps the
    // default 128.
    if (const auto it = document.find("pixelSize"); it != document.end() && it->is_number_integer())
        icons->pixelSize_ = std::clamp(it->get<int>(), 16, 1024);
    // Each key gets an entry, so Has answers true even if its shapes come out empty.
    if (const auto it = document.find("icons"); it != document.end() && it->is_object())
        for (auto icon = it->begin(); icon != it->end(); ++icon)
            icons->pictures_[icon.key()].shapes = ReadVectorShapes(icon.value(), "Icons." + icon.key());
    return icons;
}

// The cache gives repeated calls for a name the same shared sprite.
std::shared_ptr<engine::Sprite> ArtIcons::Get(const std::string& name) const {
    if (auto cached = sprites_.find(name); cached != sprites_.end()) return cached->second;
    const auto picture = pictures_.find(name);
    if (picture == pictures_.end()) return nullptr;
    auto sprite = engine::VectorPictureSprite(picture->second, pixelSize_);
    sprite->name = "Icon_" + name;
    sprites_[name] = sprite;
    return sprite;
}

} // namespace screens
