/*
 * Turns the colour table into the palette a board draws with, for one theme and colour-blind
 * setting. Resolve looks up each colour by name through Pick, which passes Fallback along as the
 * source for names the table lacks. The result is a plain value and nothing is kept here, so a
 * change of theme or mode means resolving again.
 */
#include "board/BoardTheme.h"

namespace board {

namespace {

using engine::Color;
using ui::ThemeType;

// Used when the table lacks a name, so a board always has distinct looks.
Color Fallback(const std::string& name, ThemeType theme) {
    // Any theme other than Dark gets the light set, and colour-blind mode has no fallback colours
    // of its own.
    const bool dark = theme == ThemeType::Dark;
    if (name == BoardColorNames::Background)
        return dark ? Color::FromBytes(0x1E, 0x1D, 0x1C) : Color::FromBytes(0xF7, 0xF3, 0xEE);
    if (name == BoardColorNames::Text)
        return dark ? Color::FromBytes(0xEB, 0xE3, 0xD9) : Color::FromBytes(0x4C, 0x4C, 0x4C);
    if (name == BoardColorNames::EmptyBorder)
        return dark ? Color::FromBytes(0x4A, 0x47, 0x44) : Color::FromBytes(0xD3, 0xCE, 0xC7);
    if (name == BoardColorNames::TypedBorder)
        return dark ? Color::FromBytes(0x8A, 0x86, 0x80) : Color::FromBytes(0x87, 0x82, 0x7C);
    if (name == BoardColorNames::SelectedBorder)
        return dark ? Color::FromBytes(0xC9, 0xC2, 0xB8) : Color::FromBytes(0x5A, 0x56, 0x52);
    if (name == BoardColorNames::Fill) return dark ? Color::FromBytes(0x1E, 0x1D, 0x1C) : Color::white();
    if (name == BoardColorNames::Correct)
        return dark ? Color::FromBytes(0x53, 0x8D, 0x4E) : Color::FromBytes(0x6A, 0xAA, 0x64);
    if (name == BoardColorNames::WrongPlace)
        return dark ? Color::FromBytes(0xB5, 0x9F, 0x3B) : Color::FromBytes(0xC9, 0xB4, 0x58);
    // Absent has no test of its own and ends here. So does a name missing from the tests above,
    // which means a misspelt name shows up as the absent grey.
    return dark ? Color::FromBytes(0x3A, 0x3A, 0x3C) : Color::FromBytes(0x78, 0x7C, 0x7E);
}

Color Pick(const ui::ThemeColorTable& table, const std::string& name, ThemeType theme, bool colorBlind) {
    return PickThemeColor(table, name, theme, colorBlind, Fallback);
}

} // namespace

BoardPalette BoardTheme::Resolve(const ui::ThemeColorTable& table, ThemeType theme, bool colorBlind) {
    BoardPalette p;
    // The status value is used as the array index without a check, so a new TileStatus needs both
    // a larger array in BoardPalette and a line below.
    auto at = [&](level::TileStatus s) -> Color& { return p.status[static_cast<std::size_t>(s)]; };
    at(level::TileStatus::None) = Pick(table, BoardColorNames::EmptyBorder, theme, colorBlind);
    at(level::TileStatus::Wrong) = Pick(table, BoardColorNames::Absent, theme, colorBlind);
    at(level::TileStatus::Correct) = Pick(table, BoardColorNames::Correct, theme, colorBlind);
    at(level::TileStatus::WrongPlace) = Pick(table, BoardColorNames::WrongPlace, theme, colorBlind);
    at(level::TileStatus::CurrentRow) = Pick(table, BoardColorNames::TypedBorder, theme, colorBlind);
    at(level::TileStatus::Selected) = Pick(table, BoardColorNames::SelectedBorder, theme, colorBlind);
    p.fill = Pick(table, BoardColorNames::Fill, theme, colorBlind);
    p.input = Pick(table, BoardColorNames::Text, theme, colorBlind);
    p.background = Pick(table, BoardColorNames::Background, theme, colorBlind);
    return p;
}

} // namespace board
