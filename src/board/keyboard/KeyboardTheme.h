#pragma once
// The colours of the keys and the target-word row for the current theme and colour-blind mode, from
// the game's colour table (content/theme/colors.json). Listeners hear every change the theme service
// announces.
#include <array>

#include "board/EnterTileStatus.h"
#include "board/ThemedPalette.h"
#include "engine/math/Color.h"
#include "level/TileDefinition.h"
#include "ui/theme/ThemeColorTable.h"
#include "ui/theme/ThemeType.h"

namespace board {

// Names in content/theme/colors.json.
struct KeyboardColorNames {
    static constexpr const char* KeyDefault = "KeyDefault"; // an unused key, delete, hint, enter off
    static constexpr const char* Correct = "Correct";
    static constexpr const char* WrongPlace = "WrongPlace";
    static constexpr const char* Absent = "Absent";                 // Wrong; enter on a row that is no word
    static constexpr const char* KeyText = "KeyText";               // label on KeyDefault
    static constexpr const char* KeyTextOnColor = "KeyTextOnColor"; // label on a coloured key or cell
    static constexpr const char* TargetHidden = "TargetHidden";     // a hidden target-row cell
};

struct KeyboardPalette {
    // Indexed by TileStatus (None, Wrong, Correct, WrongPlace).
    std::array<engine::Color, 4> key{};
    engine::Color keyText = engine::Color::black();
    engine::Color keyTextOnColor = engine::Color::white();
    // Indexed by EnterTileStatus.
    std::array<engine::Color, 3> enter{};
    engine::Color targetHidden = engine::Color::white();

    engine::Color Key(level::TileStatus s) const;
    engine::Color Enter(EnterTileStatus s) const { return enter[static_cast<std::size_t>(s)]; }
    engine::Color KeyLabel(level::TileStatus s) const {
        return s == level::TileStatus::None ? keyText : keyTextOnColor;
    }
    // A target-row cell: hidden, or shown as Correct or Wrong.
    engine::Color TargetCell(level::TileStatus s) const {
        return s == level::TileStatus::None ? targetHidden : Key(s);
    }
};

class KeyboardTheme : public ThemedPalette<KeyboardTheme, KeyboardPalette> {
public:
    using ThemedPalette::ThemedPalette;

    static KeyboardPalette Resolve(const ui::ThemeColorTable& table, ui::ThemeType theme, bool colorBlind);
};

} // namespace board
