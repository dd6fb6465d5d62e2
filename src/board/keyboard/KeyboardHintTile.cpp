#include "board/keyboard/KeyboardHintTile.h"

#include "board/keyboard/KeyboardTheme.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"

namespace board {

void KeyboardHintTile::ApplyPalette(const KeyboardPalette& palette) {
    if (auto* image = background.Get()) image->setColor(palette.Key(TileStatus::None));
    if (auto* text = label.Get()) text->setColor(palette.keyText);
}

} // namespace board
