#pragma once
// The game's key templates, built in code: a rounded key with one look per state and its label, a
// button wired to the key's tap.
#include <vector>

#include "board/keyboard/KeyboardSettings.h"

namespace board {

class KeyboardTextTile;
class KeyboardEnterTile;
class KeyboardDeleteTile;
class KeyboardHintTile;

KeyboardTextTile& MakeTextKey(engine::Transform& parent);
KeyboardEnterTile& MakeEnterKey(engine::Transform& parent);
KeyboardDeleteTile& MakeDeleteKey(engine::Transform& parent);
KeyboardHintTile& MakeHintKey(engine::Transform& parent);

// One mapping per key type that has a template.
std::vector<KeyboardTileSpriteMapping> DefaultKeyMappings();

} // namespace board
