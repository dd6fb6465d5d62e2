#pragma once
// The board's colours for the current theme and colour-blind mode, from the game's colour table: one
// fill per letter state, the typed-letter colour and the board's background. Listeners hear every
// change the theme service announces.
#include <array>

#include "board/ThemedPalette.h"
#include "engine/math/Color.h"
#include "level/TileDefinition.h"
#include "ui/theme/ThemeColorTable.h"
#include "ui/theme/ThemeType.h"

namespace board {

// Names in content/theme/colors.json.
struct BoardColorNames {
    static constexpr const char* Background = "Background";
    static constexpr const char* Text = "Text";
    static constexpr const char* EmptyBorder = "TileEmptyBorder";
    static constexpr const char* TypedBorder = "TileTypedBorder";
    static constexpr const char* SelectedBorder = "TileSelectedBorder";
    static constexpr const char* Fill = "TileFill";
    static constexpr const char* Correct = "Correct";
    static constexpr const char* WrongPlace = "WrongPlace";
    static constexpr const char* Absent = "Absent";
};

struct BoardPalette {
    // Indexed by TileStatus.
    std::array<engine::Color, 6> status{};
    engine::Color input = engine::Color::black();
    // Behind a cell's outline.
    engine::Color fill = engine::Color::white();
    engine::Color background = engine::Color::white();

    engine::Color Of(level::TileStatus s) const { return status[static_cast<std::size_t>(s)]; }
};

class BoardTheme : public ThemedPalette<BoardTheme, BoardPalette> {
public:
    using ThemedPalette::ThemedPalette;

    static BoardPalette Resolve(const ui::ThemeColorTable& table, ui::ThemeType theme, bool colorBlind);
};

} // namespace board
