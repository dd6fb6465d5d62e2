/*
 * A layout passes from ForLocale through FromFile to FromJson, and failures travel back in steps:
 * FromJson throws, FromFile turns that into a log line and null, and ForLocale answers null with
 * the next fallback. The built-in layout comes last, so ForLocale does not return null. None of
 * these loaders fills `mappings`; TemplateFor finds nothing until the caller has set them.
 */
#include "board/keyboard/KeyboardSettings.h"

#include <stdexcept>

#include "core/log/Log.h"
#include "engine/files/Files.h"

namespace board {

const KeyTemplate* KeyboardSettings::TemplateFor(KeyboardTileType type) const {
    for (const auto& m : mappings)
        if (m.tileType == type && m.tilePrefab) return &m.tilePrefab;
    return nullptr;
}

KeyboardSettings KeyboardSettings::FromJson(const core::Json& json) {
    if (!json.is_object()) throw std::runtime_error("a keyboard layout is an object");
    KeyboardSettings settings;
    // The code is optional and merely stored; a missing or non-text one leaves it empty.
    if (auto it = json.find("localeCode"); it != json.end() && it->is_string())
        settings.localeCode = it->get<std::string>();
    const auto setup = json.find("keyboardSetup");
    if (setup == json.end() || !setup->is_object()) throw std::runtime_error("no keyboardSetup");
    const auto rows = setup->find("rowDetails");
    if (rows == setup->end() || !rows->is_array()) throw std::runtime_error("no rowDetails");
    for (const auto& row : *rows) {
        RowSetup rowSetup;
        const auto tiles = row.find("tileDetails");
        if (!row.is_object() || tiles == row.end() || !tiles->is_array())
            throw std::runtime_error("a row without tileDetails");
        for (const auto& t : *tiles) {
            if (!t.is_object()) throw std::runtime_error("a key is an object");
            Tile tile;
            // A key without a type keeps the default, Text, and so needs a value.
            if (auto type = t.find("tileType"); type != t.end()) {
                if (!type->is_number_integer()) throw std::runtime_error("tileType is a number");
                const int v = type->get<int>();
                // The range is checked before the cast, so the enum holds a named value: 0 to 4
                // pass, 5 throws.
                if (v < 0 || v > static_cast<int>(KeyboardTileType::Enter))
                    throw std::runtime_error("unknown tileType " + std::to_string(v));
                tile.tileType = static_cast<KeyboardTileType>(v);
            }
            // A value that is not text is ignored. For a letter key this leaves the value empty
            // and the check below rejects it; other types may go without.
            if (auto value = t.find("value"); value != t.end() && value->is_string())
                tile.value = value->get<std::string>();
            if (tile.tileType == KeyboardTileType::Text && tile.value.empty())
                throw std::runtime_error("a letter key without a letter");
            rowSetup.tileDetails.push_back(std::move(tile));
        }
        settings.keyboardSetup.rowDetails.push_back(std::move(rowSetup));
    }
    return settings;
}

std::shared_ptr<KeyboardSettings> KeyboardSettings::FromFile(const std::filesystem::path& path) {
    const auto text = engine::Files::ReadText(path);
    // A file that can't be read gives null without a message here; ForLocale logs that the English
    // layout serves.
    if (!text) return nullptr;
    const auto parsed = core::ParseJson(*text);
    if (!parsed) {
        core::Log::ErrorF("Keyboard layout {} is not JSON (byte {})", path.string(), parsed.errorByte);
        return nullptr;
    }
    try {
        return std::make_shared<KeyboardSettings>(FromJson(*parsed.value));
    } catch (const std::exception& e) {
        core::Log::ErrorF("Keyboard layout {} is malformed: {}", path.string(), e.what());
        return nullptr;
    }
}

std::shared_ptr<KeyboardSettings> KeyboardSettings::ForLocale(const std::filesystem::path& contentDir,
                                                              const std::string& localeCode) {
    const auto folder = contentDir / FolderName;
    // Only a plain language code names a file.
    bool plain = !localeCode.empty() && localeCode.size() <= 16;
    // Letters, hyphen and underscore are accepted, so the name stays inside the folder: "en_US"
    // passes, "../en" does not. A digit also fails, which sends "es-419" to the English layout.
    for (char c : localeCode)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_')) plain = false;
    if (plain) {
        if (auto settings = FromFile(folder / (localeCode + ".json"))) return settings;
    }
    core::Log::ErrorF("No keyboard layout for language \"{}\"; the English one serves", localeCode);
    // For "en" itself this tries the same file a second time before the built-in layout serves.
    if (auto settings = FromFile(folder / (std::string(FallbackLocaleCode) + ".json"))) return settings;
    return std::make_shared<KeyboardSettings>(BuiltInEnglish());
}

KeyboardSettings KeyboardSettings::BuiltInEnglish() {
    auto letters = [](const std::string& keys) {
        RowSetup row;
        // One key is made per byte, so the strings given here must be plain ASCII.
        for (char c : keys)
            row.tileDetails.push_back(Tile{KeyboardTileType::Text, std::string(1, c)});
        return row;
    };
    KeyboardSettings settings;
    settings.localeCode = FallbackLocaleCode;
    auto& rows = settings.keyboardSetup.rowDetails;
    rows.push_back(letters("QWERTYUIOP"));
    rows.push_back(letters("ASDFGHJKL"));
    auto third = letters("ZXCVBNM");
    // Hint goes to the front and delete to the end, which makes nine keys with the seven letters
    // between them.
    third.tileDetails.insert(third.tileDetails.begin(), Tile{KeyboardTileType::Hint, ""});
    third.tileDetails.push_back(Tile{KeyboardTileType::Delete, ""});
    rows.push_back(std::move(third));
    // Enter has a row of its own because FitRow gives it the whole available width.
    rows.push_back(RowSetup{{Tile{KeyboardTileType::Enter, ""}}});
    return settings;
}

} // namespace board
