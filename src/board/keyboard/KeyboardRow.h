#pragma once
// One row of the on-screen keyboard: its keys left to right, made from the layout's templates.
#include <functional>
#include <vector>

#include "board/keyboard/KeyboardSettings.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "level/TileDefinition.h"

namespace board {

class KeyboardTile;

// Makes a key from a template under a parent, with its collaborators given.
using KeyboardTileFactory =
    std::function<KeyboardTile&(const KeyTemplate& tilePrefab, engine::Transform& parent)>;

class KeyboardRow : public engine::Component {
public:
    void Construct(const KeyboardSettings* settings, KeyboardTileFactory keyboardTileFactory);

    void GenerateTiles(const std::vector<Tile>& tileDetails);
    // Null (logged) when the layout has no template for the key's type.
    KeyboardTile* SpawnTile(const Tile& tileValue);
    // Each definition colours the first letter key of the row showing its letter.
    void UpdateTextTiles(const std::vector<level::TileDefinition>& definitions);
    KeyboardTile* GetTile(const Tile& tile) const;
    std::vector<KeyboardTile*> GetKeyboardTiles() const;
    void ActivateAllKeyTiles(bool isActive);
    void ActivateSelectedKeyboardTile(const Tile& tile, bool isActive);
    // The row is laid out by hand; there is no layout to close.
    void CloseLayoutGroup() {}

private:
    const KeyboardSettings* settings_ = nullptr;
    KeyboardTileFactory factory_;
    std::vector<engine::ObjectRef<KeyboardTile>> tiles_;
};

} // namespace board
