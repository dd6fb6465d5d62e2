/*
 * Converts between key codes and names through one table indexed by the enum value, so the enum
 * and the table must change together. Parsing tries single characters first, then two aliases,
 * then the table, and ignores case throughout.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <cctype>
#include <string>

namespace engine::input {
namespace {

constexpr std::array<std::string_view, static_cast<int>(KeyCode::Count)> kNames = {
    "None",    "A",        "B",           "C",          "D",           "E",
    "F",       "G",        "H",           "I",          "J",           "K",
    "L",       "M",        "N",           "O",          "P",           "Q",
    "R",       "S",        "T",           "U",          "V",           "W",
    "X",       "Y",        "Z",           "Alpha0",     "Alpha1",      "Alpha2",
    "Alpha3",  "Alpha4",   "Alpha5",      "Alpha6",     "Alpha7",      "Alpha8",
    "Alpha9",  "Return",   "KeypadEnter", "Backspace",  "Delete",      "Tab",
    "Escape",  "Space",    "LeftArrow",   "RightArrow", "UpArrow",     "DownArrow",
    "Home",    "End",      "LeftShift",   "RightShift", "LeftControl", "RightControl",
    "LeftAlt", "RightAlt",
};
// The array is sized by Count, so a forgotten name leaves the last entry empty and stops the build
// here. Two swapped names would still pass.
static_assert(kNames.back() == "RightAlt", "every key has a name");

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter because std::tolower is undefined for negative values other than EOF, which
    // a plain char can hold for non-ASCII bytes.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    if (name.size() == 1) {
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        // Relies on the letters being consecutive in the enum: 'c' becomes 'C', which is 2 past
        // 'A' and so gives KeyCode::C. The digits below work the same way.
        if (c >= 'A' && c <= 'Z') return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'A'));
        if (c >= '0' && c <= '9') return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (c - '0'));
        if (c == ' ') return KeyCode::Space;
    }
    if (EqualsIgnoreCase(name, "Enter")) return KeyCode::Return;
    if (EqualsIgnoreCase(name, "Esc")) return KeyCode::Escape;
    // Starts at 1, so the text "None" yields nullopt like an unknown name.
    for (std::size_t i = 1; i < kNames.size(); ++i)
        if (EqualsIgnoreCase(name, kNames[i])) return static_cast<KeyCode>(i);
    return std::nullopt;
}

std::string_view KeyCodeName(KeyCode key) {
    const auto i = static_cast<std::size_t>(key);
    return i < kNames.size() ? kNames[i] : std::string_view("None");
}

} // namespace engine::input
