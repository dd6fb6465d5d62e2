/*
 * Turns the game's colour table into the ready set of colours that keys and target cells paint
 * with. Resolve asks for one name after another through Pick, which hands PickThemeColor the
 * built-in colours of Fallback, and stores the results in arrays indexed by the numeric value of a
 * status. Later lookups read only those arrays, so a theme change needs a newly resolved palette.
 */
#include "board/keyboard/KeyboardTheme.h"

#include <string>

namespace board {

namespace {

using engine::Color;
using N = KeyboardColorNames;
using ui::ThemeType;

// Used when the table lacks a name, so keys always have distinct looks.
Color Fallback(const std::string& name, ThemeType theme) {
    const bool dark = theme == ThemeType::Dark;
    auto pick = [dark](Color light, Color darkColor) { return dark ? darkColor : light; };
    if (name == N::KeyDefault)
        return pick(Color::FromBytes(0xDC, 0xD6, 0xCE), Color::FromBytes(0x5A, 0x56, 0x52));
    if (name == N::Correct)
        return pick(Color::FromBytes(0x6A, 0xAA, 0x64), Color::FromBytes(0x53, 0x8D, 0x4E));
    if (name == N::WrongPlace)
        return pick(Color::FromBytes(0xC9, 0xB4, 0x58), Color::FromBytes(0xB5, 0x9F, 0x3B));
    if (name == N::Absent)
        return pick(Color::FromBytes(0x78, 0x7C, 0x7E), Color::FromBytes(0x3A, 0x3A, 0x3C));
    if (name == N::KeyText)
        return pick(Color::FromBytes(0x4C, 0x4C, 0x4C), Color::FromBytes(0xEB, 0xE3, 0xD9));
    if (name == N::TargetHidden)
        return pick(Color::FromBytes(0xE8, 0xE3, 0xDC), Color::FromBytes(0x3A, 0x38, 0x36));
    // KeyTextOnColor has no branch above, so its fallback is this white in both the light and the
    // dark theme.
    return Color::white();
}

Color Pick(const ui::ThemeColorTable& table, const std::string& name, ThemeType theme, bool colorBlind) {
    return PickThemeColor(table, name, theme, colorBlind, Fallback);
}

} // namespace

engine::Color KeyboardPalette::Key(level::TileStatus s) const {
    // A status beyond the four slots gets the colour of the first slot instead of reading past the
    // array.
    const auto i = static_cast<std::size_t>(s);
    return i < key.size() ? key[i] : key[0];
}

KeyboardPalette KeyboardTheme::Resolve(const ui::ThemeColorTable& table, ThemeType theme, bool colorBlind) {
    KeyboardPalette p;
    auto pick = [&](const char* name) { return Pick(table, name, theme, colorBlind); };
    p.key[static_cast<std::size_t>(level::TileStatus::None)] = pick(N::KeyDefault);
    p.key[static_cast<std::size_t>(level::TileStatus::Wrong)] = pick(N::Absent);
    p.key[static_cast<std::size_t>(level::TileStatus::Correct)] = pick(N::Correct);
    p.key[static_cast<std::size_t>(level::TileStatus::WrongPlace)] = pick(N::WrongPlace);
    // A plain pick would go straight to the built-in colour when KeyText is missing, so the
    // table's more general Text entry is tried in between.
    p.keyText = table.Has(N::KeyText)
                    ? pick(N::KeyText)
                    : (table.Has("Text") ? Pick(table, "Text", theme, colorBlind) : pick(N::KeyText));
    p.keyTextOnColor = pick(N::KeyTextOnColor);
    // Enter has no colour names of its own; changing KeyDefault, Absent or Correct in the table
    // recolours it along with the letter keys.
    p.enter[static_cast<std::size_t>(EnterTileStatus::Disabled)] = pick(N::KeyDefault);
    p.enter[static_cast<std::size_t>(EnterTileStatus::NotExistsWord)] = pick(N::Absent);
    p.enter[static_cast<std::size_t>(EnterTileStatus::Available)] = pick(N::Correct);
    p.targetHidden = pick(N::TargetHidden);
    return p;
}

} // namespace board
