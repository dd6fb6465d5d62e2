#pragma once
// One language's keyboard: rows of keys top first, each key a type and (for a letter) its value, read
// from content/keyboards/<lang>.json. The key templates per type (`mappings`) belong to the level scene.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/json/Json.h"

namespace engine {
class Transform;
}

namespace board {

class KeyboardTile;

enum class KeyboardTileType { None = 0, Text = 1, Delete = 2, Hint = 3, Enter = 4 };

struct Tile {
    KeyboardTileType tileType = KeyboardTileType::Text;
    std::string value; // UTF-8; a letter key's letter

    // Same type and same value text.
    friend bool operator==(const Tile&, const Tile&) = default;
};

struct RowSetup {
    std::vector<Tile> tileDetails;
};

struct KeyboardSetup {
    std::vector<RowSetup> rowDetails;
};

// Makes one key of its type under `parent` and returns its key component.
using KeyTemplate = std::function<KeyboardTile&(engine::Transform& parent)>;

struct KeyboardTileSpriteMapping {
    KeyboardTileType tileType = KeyboardTileType::None;
    KeyTemplate tilePrefab;
};

struct KeyboardSettings {
    static constexpr const char* FolderName = "keyboards";
    static constexpr const char* FallbackLocaleCode = "en";

    std::string localeCode;
    KeyboardSetup keyboardSetup;
    std::vector<KeyboardTileSpriteMapping> mappings;

    // The template of the first mapping of that type; null when there is none.
    const KeyTemplate* TemplateFor(KeyboardTileType type) const;

    // Throws std::runtime_error on a document that is not a layout.
    static KeyboardSettings FromJson(const core::Json& json);
    // Empty when the file is missing or malformed (logged).
    static std::shared_ptr<KeyboardSettings> FromFile(const std::filesystem::path& path);
    // <contentDir>/keyboards/<localeCode>.json; a language without a layout gets the English one (logged),
    // and without any file the built-in English layout serves.
    static std::shared_ptr<KeyboardSettings> ForLocale(const std::filesystem::path& contentDir,
                                                       const std::string& localeCode);
    // QWERTY: two letter rows, hint, letters and delete, then enter alone.
    static KeyboardSettings BuiltInEnglish();
};

} // namespace board
