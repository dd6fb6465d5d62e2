#pragma once
// Turns a label's UTF-8 text into the characters it shows. With rich text on, the tag subset the game
// writes is read: <color=#RRGGBB>, <color=#RRGGBBAA> (also #RGB, #RGBA) or <color=name>, <size=N>
// (N units), <size=Nem>, <size=N%>, <size=+N>/<size=-N>, <sprite=N> (an inline sprite), <b>, <br>,
// <link="id">, each with its closing tag. A tag outside the subset, or one that does not parse, is
// shown as written. With rich text off everything is shown as written (text a player typed).
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/text/FontService.h"
#include "engine/text/Utf8.h"

namespace engine {

struct RichChar {
    char32_t code = 0;    // 0 for an inline sprite
    int spriteIndex = -1; // >= 0: draws sprite N of the label's sprite list
    FontStyle style = FontStyle::Regular;
    float size = 0;        // em size in text units
    bool hasColor = false; // else the label's colour
    Color color;
    int link = -1; // index into RichText::links
};

struct RichText {
    std::vector<RichChar> chars;
    std::vector<std::string> links;

    static RichText Parse(std::string_view utf8, float fontSize, bool richText,
                          FontStyle baseStyle = FontStyle::Regular);
    // The characters as plain UTF-8, tags removed (inline sprites left out).
    std::string PlainText() const;
};

} // namespace engine
