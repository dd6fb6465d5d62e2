/*
 * The row makes its keys through the injected factory and afterwards finds them again by letter or
 * by tile value. Construct has to come before GenerateTiles, or each key is logged and left out.
 * The key references are tested before use, so a key that has gone is passed over.
 */
#include "board/keyboard/KeyboardRow.h"

#include "board/keyboard/KeyboardTile.h"
#include "core/log/Log.h"
#include "core/text/Utf16.h"

namespace board {

void KeyboardRow::Construct(const KeyboardSettings* settings, KeyboardTileFactory keyboardTileFactory) {
    // Only the pointer is kept, so the settings must outlive the spawning of keys.
    settings_ = settings;
    factory_ = std::move(keyboardTileFactory);
}

void KeyboardRow::GenerateTiles(const std::vector<Tile>& tileDetails) {
    for (const auto& tile : tileDetails)
        SpawnTile(tile);
}

KeyboardTile* KeyboardRow::SpawnTile(const Tile& tileValue) {
    const KeyTemplate* prefab = settings_ ? settings_->TemplateFor(tileValue.tileType) : nullptr;
    if (!prefab || !factory_) {
        core::Log::ErrorF("Keyboard: no key template for key type {}; the key is left out",
                          static_cast<int>(tileValue.tileType));
        return nullptr;
    }
    auto& tile = factory_(*prefab, transform());
    tile.SetDetails(tileValue);
    tiles_.emplace_back(&tile);
    return &tile;
}

void KeyboardRow::UpdateTextTiles(const std::vector<level::TileDefinition>& definitions) {
    for (const auto& definition : definitions) {
        // Upper-casing lets "a" find the key "A". If a letter occurs twice in the definitions, its
        // key receives both statuses in their order.
        const char16_t letter = core::ToUpperInvariant(definition.character);
        for (const auto& ref : tiles_) {
            auto* key = dynamic_cast<KeyboardTextTile*>(ref.Get());
            if (key && key->Letter() == letter) {
                key->UpdateStatus(definition.status);
                break;
            }
        }
    }
}

// Type and value text must match exactly, with no change of case as in UpdateTextTiles.
KeyboardTile* KeyboardRow::GetTile(const Tile& tile) const {
    for (const auto& ref : tiles_)
        if (auto* key = ref.Get(); key && key->CurrentValue() == tile) return key;
    return nullptr;
}

std::vector<KeyboardTile*> KeyboardRow::GetKeyboardTiles() const {
    std::vector<KeyboardTile*> out;
    for (const auto& ref : tiles_)
        if (auto* key = ref.Get()) out.push_back(key);
    return out;
}

void KeyboardRow::ActivateAllKeyTiles(bool isActive) {
    for (auto* key : GetKeyboardTiles())
        key->ActivateTile(isActive);
}

void KeyboardRow::ActivateSelectedKeyboardTile(const Tile& tile, bool isActive) {
    // Unlike GetTile, this does not stop at the first match; duplicates of a key are switched
    // together.
    for (auto* key : GetKeyboardTiles())
        if (key->CurrentValue() == tile) key->ActivateTile(isActive);
}

} // namespace board
