/*
 * Parses hex colour text, with digits in either case, into a colour.
 */
#include "ui/theme/ThemeColors.h"

namespace ui {

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Lies outside 0 to 15, so the parser can tell a bad character from the digit 0.
    return -1;
}
} // namespace

std::optional<engine::Color> ParseThemeColor(std::string_view text) {
    if (text.empty() || text.front() != '#') return std::nullopt;
    text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    // Alpha starts opaque for the six-digit form: "#FF8000" gives 255, 128, 0, 255, while
    // "#FF800080" overwrites alpha with 128.
    int bytes[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes[i / 2] = hi * 16 + lo;
    }
    return engine::Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

engine::Color ThemeColor(std::string_view text) {
    return ParseThemeColor(text).value_or(engine::Color::white());
}

} // namespace ui
