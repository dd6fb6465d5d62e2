/*
 * Checks the parts of the keyboard that need no scene: how wide the keys are and where they sit,
 * which result a key keeps, when enter is usable, and how layouts are read from JSON or picked by
 * language. Row builds a row description and Placements turns it into the key list that FitRow
 * edits in place. ComputeLetterSize is tested apart from FitRow, so the FitRow cases pass in a
 * letter width of their own. The last two tests read the content folder, so they depend on the
 * shipped layouts.
 */
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/IWordDictionary.h"
#include "board/keyboard/KeyboardEnterTile.h"
#include "board/keyboard/KeyboardLayout.h"
#include "board/keyboard/KeyboardSettings.h"
#include "board/keyboard/KeyboardTile.h"
#include "level/LevelText.h"
#include "support/TempFolder.h"

namespace board {
namespace {

using T = KeyboardTileType;

// Makes one key per byte, so the letters must be ASCII. Hint goes in before the letters and delete
// after them, the same order the shipped third rows are held to.
RowSetup Row(const std::string& letters, bool hint = false, bool del = false) {
    RowSetup row;
    if (hint) row.tileDetails.push_back({T::Hint, ""});
    for (char c : letters)
        row.tileDetails.push_back({T::Text, std::string(1, c)});
    if (del) row.tileDetails.push_back({T::Delete, ""});
    return row;
}

// Letter keys start with width 0 because FitRow fills in the letter size, while the other keys
// bring their fixed width. The x of 0 is also only a start value.
std::vector<KeyPlacement> Placements(const RowSetup& row) {
    std::vector<KeyPlacement> out;
    for (const auto& t : row.tileDetails)
        out.push_back({t.tileType, 0, t.tileType == T::Text ? 0 : KeyboardMetrics::kOtherKeyWidth});
    return out;
}

TEST(KeyboardLayoutTest, EveryLetterKeyTakesTheNarrowestWidthAnyRowAllows) {
    const KeyboardMetrics m;
    // Ten letters leave nine gaps of 10 in a width of 1040: (1040 - 90) / 10 = 95.
    EXPECT_FLOAT_EQ(ComputeLetterSize(KeyboardSetup{{Row("QWERTYUIOP")}}, m), 95.0f);
    // Seven letters and a delete key: (1040 - (10 + 149) - 60) / 7.
    EXPECT_NEAR(ComputeLetterSize(KeyboardSetup{{Row("ZXCVBNM", false, true)}}, m), 117.2857f, 1e-3);
    // The English layout: hint and delete around seven letters is the narrowest row.
    const auto english = KeyboardSettings::BuiltInEnglish();
    // Hint and delete take 149 + 10 each, and the six gaps between seven letters take 60, so the
    // result is 662 / 7, about 94.57. That is just under the 95 a ten-letter row allows, so this
    // row sets the size for the whole layout.
    EXPECT_NEAR(ComputeLetterSize(english.keyboardSetup, m), (1040.0f - 2 * 159.0f - 60.0f) / 7.0f, 1e-3);
    // The enter key does not count.
    RowSetup enterOnly;
    enterOnly.tileDetails.push_back({T::Enter, ""});
    EXPECT_FLOAT_EQ(ComputeLetterSize(KeyboardSetup{{Row("QWERTYUIOP"), enterOnly}}, m), 95.0f);
}

TEST(KeyboardLayoutTest, ARowIsCentredWithItsKeysOneGapApart) {
    const KeyboardMetrics m;
    auto ten = Placements(Row("QWERTYUIOP"));
    // Ten keys of 95 and nine gaps of 10 fill 1040 exactly. The left edge is at -520, so the first
    // centre is -520 + 47.5 = -472.5.
    FitRow(ten, 95.0f, m);
    EXPECT_FLOAT_EQ(ten.front().x, -472.5f);
    EXPECT_FLOAT_EQ(ten.back().x, 472.5f);
    for (std::size_t i = 1; i < ten.size(); ++i)
        EXPECT_FLOAT_EQ(ten[i].x - ten[i - 1].x, 105.0f);
    for (const auto& k : ten)
        EXPECT_FLOAT_EQ(k.width, 95.0f);

    auto third = Placements(Row("ZXCVBNM", true, true));
    // At 90 per letter the row is 2 * 149 + 7 * 90 + 8 * 10 = 1008 wide, less than 1040, so the
    // mirrored ends show centring and not just a full row.
    FitRow(third, 90.0f, m);
    EXPECT_FLOAT_EQ(third.front().x, -third.back().x);
    EXPECT_FLOAT_EQ(third.front().width, 149.0f);
    EXPECT_FLOAT_EQ(third.back().width, 149.0f);
    // Hint centre to first letter centre: half of each plus the gap.
    EXPECT_FLOAT_EQ(third[1].x - third[0].x, 149.0f / 2 + 10 + 45);

    // The start values 300 and 10 differ from the expected ones, so the checks prove that FitRow
    // overwrites both for a lone enter key.
    std::vector<KeyPlacement> enter{{T::Enter, 300, 10}};
    FitRow(enter, 90.0f, m);
    EXPECT_FLOAT_EQ(enter[0].x, 0.0f);
    EXPECT_FLOAT_EQ(enter[0].width, 1040.0f);
}

TEST(KeyboardLayoutTest, KeyStatesFollowTheirPrecedence) {
    using S = level::TileStatus;
    struct Case {
        S current, incoming;
        bool takes;
    };
    // The rank is None, Wrong, WrongPlace, Correct, and a key changes only for a strictly higher
    // one. Without this, a later guess with the letter in a worse spot would undo what the player
    // already learned.
    const Case cases[] = {
        {S::None, S::Wrong, true},       {S::None, S::WrongPlace, true},
        {S::None, S::Correct, true},     {S::None, S::None, false},
        {S::Wrong, S::WrongPlace, true}, {S::Wrong, S::Correct, true},
        {S::Wrong, S::Wrong, false},     {S::WrongPlace, S::Wrong, false},
        {S::WrongPlace, S::None, false}, {S::WrongPlace, S::Correct, true},
        {S::Correct, S::Wrong, false},   {S::Correct, S::WrongPlace, false},
        {S::Correct, S::None, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeyboardTextTile::TakesStatus(c.current, c.incoming), c.takes)
            << static_cast<int>(c.current) << " <- " << static_cast<int>(c.incoming);
}

class Words : public IWordDictionary {
public:
    // The match is exact and case-sensitive, so a lower-case row can pass only if the caller
    // converts it first.
    bool IsWord(std::u16string_view word) const override { return word == u"CRANE"; }
};

TEST(KeyboardLayoutTest, TheEnterStateComesFromTheRowLengthAndTheDictionary) {
    Words words;
    using E = EnterTileStatus;
    EXPECT_EQ(KeyboardEnterTile::StatusFor(u"", 5, &words), E::Disabled);
    // "CRAN" is not in the dictionary either, yet the answer is Disabled and not NotExistsWord:
    // the length decides before the dictionary does.
    EXPECT_EQ(KeyboardEnterTile::StatusFor(u"CRAN", 5, &words), E::Disabled);
    EXPECT_EQ(KeyboardEnterTile::StatusFor(u"CRANE", 5, &words), E::Available);
    // The dictionary is asked in upper case.
    EXPECT_EQ(KeyboardEnterTile::StatusFor(u"crane", 5, &words), E::Available);
    EXPECT_EQ(KeyboardEnterTile::StatusFor(u"CRANK", 5, &words), E::NotExistsWord);
    // Without a dictionary a full row is taken as a word.
    EXPECT_EQ(KeyboardEnterTile::StatusFor(u"CRANK", 5, nullptr), E::Available);
}

TEST(KeyboardLayoutTest, MalformedLayoutsAreRefused) {
    // The texts are well-formed JSON, so the refusal comes from FromJson checking the shape: wrong
    // container types, a missing setup, an unknown or non-numeric tile type, and a text key
    // without a letter.
    const char* bad[] = {
        R"([])",
        R"({"localeCode":"en"})",
        R"({"keyboardSetup":{"rowDetails":{}}})",
        R"({"keyboardSetup":{"rowDetails":[{"tileDetails":[{"tileType":9,"value":"A"}]}]}})",
        R"({"keyboardSetup":{"rowDetails":[{"tileDetails":[{"tileType":1,"value":""}]}]}})",
        R"({"keyboardSetup":{"rowDetails":[{"tileDetails":[{"tileType":"Text","value":"A"}]}]}})",
    };
    for (const char* text : bad)
        EXPECT_THROW(KeyboardSettings::FromJson(core::ParseJson(text).value.value()), std::runtime_error)
            << text;
}

TEST(KeyboardLayoutTest, ALanguageWithoutALayoutGetsTheEnglishOne) {
    test::TempFolder folder;
    const auto content = folder.path();
    // No files at all: the built-in layout.
    auto builtIn = KeyboardSettings::ForLocale(content, "fr");
    ASSERT_TRUE(builtIn);
    EXPECT_EQ(builtIn->localeCode, "en");
    EXPECT_EQ(builtIn->keyboardSetup.rowDetails.size(), 4u);
    // A code that is no plain language code never names a file.
    auto odd = KeyboardSettings::ForLocale(PELLUM_CONTENT_DIR, "../keyboards/de");
    // Joined into a path, this code would lead back to the German layout file, so getting "en"
    // shows the code itself was turned down.
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->localeCode, "en");
    EXPECT_EQ(KeyboardSettings::ForLocale(PELLUM_CONTENT_DIR, "xx")->localeCode, "en");
}

// Each shipped layout: the language's keyboard letters once each on its usual layout, the hint key
// first and delete last in the third row, and enter alone in the last row.
TEST(KeyboardLayoutTest, TheShippedLayoutsHoldEachLanguagesLetters) {
    struct Lang {
        const char* code;
        const char* firstRow;
        std::u16string extra;
    };
    const Lang langs[] = {{"en", "QWERTYUIOP", u""}, {"fr", "AZERTYUIOP", u""}, {"de", "QWERTZUIOPÜ", u"ÄÖÜ"},
                          {"it", "QWERTYUIOP", u""}, {"pt", "QWERTYUIOP", u""}, {"es", "QWERTYUIOP", u"Ñ"}};
    for (const auto& lang : langs) {
        SCOPED_TRACE(lang.code);
        auto settings =
            KeyboardSettings::FromFile(std::string(PELLUM_CONTENT_DIR) + "/keyboards/" + lang.code + ".json");
        ASSERT_TRUE(settings);
        EXPECT_EQ(settings->localeCode, lang.code);
        const auto& rows = settings->keyboardSetup.rowDetails;
        ASSERT_EQ(rows.size(), 4u);
        // A multiset keeps duplicates, so a letter placed on two keys fails the comparison just as
        // a missing one does. A plain set would hide it.
        std::multiset<std::u16string> letters;
        std::string first;
        for (const auto& t : rows[0].tileDetails)
            first += t.value;
        EXPECT_EQ(first, lang.firstRow);
        for (const auto& row : rows)
            for (const auto& t : row.tileDetails)
                if (t.tileType == T::Text) letters.insert(level::FromUtf8(t.value));
        std::multiset<std::u16string> expected;
        for (char16_t c = u'A'; c <= u'Z'; ++c)
            expected.insert(std::u16string(1, c));
        // German expects 26 + 3 = 29 letters and Spanish 26 + 1 = 27, wherever the layout puts the
        // extra ones.
        for (char16_t c : lang.extra)
            expected.insert(std::u16string(1, c));
        EXPECT_EQ(letters, expected);
        EXPECT_EQ(rows[2].tileDetails.front().tileType, T::Hint);
        EXPECT_EQ(rows[2].tileDetails.back().tileType, T::Delete);
        ASSERT_EQ(rows[3].tileDetails.size(), 1u);
        EXPECT_EQ(rows[3].tileDetails[0].tileType, T::Enter);
    }
}

} // namespace
} // namespace board
