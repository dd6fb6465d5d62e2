/*
 * Converts a tile to JSON and back; the reading side checks types and throws std::runtime_error on
 * a mismatch.
 */
#include "level/TileDefinition.h"

#include <stdexcept>

#include "level/LevelText.h"

namespace level {

core::Json ToJson(const TileDefinition& tile) {
    core::Json j = core::Json::object();
    j["status"] = static_cast<int>(tile.status);
    j["character"] = ToUtf8(std::u16string(1, tile.character));
    j["index"] = tile.index;
    return j;
}

TileDefinition TileFromJson(const core::Json& json) {
    if (!json.is_object()) throw std::runtime_error("a tile is not an object");
    TileDefinition tile;
    // A missing or null field keeps its default, so an empty object reads as status None,
    // character 0, index 0.
    if (auto it = json.find("status"); it != json.end() && !it->is_null()) {
        if (!it->is_number_integer()) throw std::runtime_error("a tile status is not an integer");
        const auto s = it->get<int>();
        // 5 is Selected, the last TileStatus; a new status needs this bound raised, or tiles saved
        // with it are refused.
        if (s < 0 || s > 5) throw std::runtime_error("a tile status is out of range");
        tile.status = static_cast<TileStatus>(s);
    }
    if (auto it = json.find("character"); it != json.end() && !it->is_null()) {
        if (!it->is_string()) throw std::runtime_error("a tile character is not a string");
        const auto text = FromUtf8(it->get_ref<const std::string&>());
        // Length counts UTF-16 units, so a letter needing a surrogate pair is refused.
        if (text.size() != 1) throw std::runtime_error("a tile character is not one letter");
        tile.character = text[0];
    }
    if (auto it = json.find("index"); it != json.end() && !it->is_null()) {
        if (!it->is_number_integer()) throw std::runtime_error("a tile index is not an integer");
        tile.index = it->get<std::int32_t>();
    }
    return tile;
}

} // namespace level
