/*
 * Checks the lookup from text to key in two ways: a table of spellings with their expected keys,
 * and a round trip through the name of each key value.
 */
#include <optional>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/input/KeyCode.h"

using engine::input::KeyCode;
using engine::input::KeyCodeFromName;
using engine::input::KeyCodeName;

TEST(KeyCodeTest, NamesAsTheScenarioWritesThem) {
    struct Case {
        std::string_view name;
        std::optional<KeyCode> key;
    };
    // Case is ignored and some keys have aliases, such as "esc" and "Enter". An empty or unknown
    // name gives no key, and so does "None".
    const Case cases[] = {
        {"Return", KeyCode::Return},
        {"return", KeyCode::Return},
        {"Enter", KeyCode::Return},
        {"Backspace", KeyCode::Backspace},
        {"Escape", KeyCode::Escape},
        {"esc", KeyCode::Escape},
        {"a", KeyCode::A},
        {"Z", KeyCode::Z},
        {"7", KeyCode::Alpha7},
        {"Alpha0", KeyCode::Alpha0},
        {"LeftArrow", KeyCode::LeftArrow},
        {"Space", KeyCode::Space},
        {"", std::nullopt},
        {"Nope", std::nullopt},
        {"None", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeyCodeFromName(c.name), c.key) << c.name;
}

TEST(KeyCodeTest, EveryKeyNameReadsBack) {
    // Starts at 1, so value 0 is left out, and stops before Count. The cast relies on the values
    // between them being contiguous.
    for (int i = 1; i < static_cast<int>(KeyCode::Count); ++i) {
        const auto key = static_cast<KeyCode>(i);
        EXPECT_EQ(KeyCodeFromName(KeyCodeName(key)), key) << KeyCodeName(key);
    }
}
