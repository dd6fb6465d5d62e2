/*
 * Runs CheckPlayerName over a table of raw names and ParseBadWords over small JSON texts. A table
 * row holds the text typed, the refusal expected (or none) and the text to be saved. The bad words
 * are handed in as an argument, so each test picks its own list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "social/PlayerNameRules.h"

namespace {

using social::CheckPlayerName;
using social::NameRefusal;

// The rows fix the length at 3 to 15 UTF-16 code units, both ends included, counted after
// trimming: 15 letters pass and 16 are refused.
TEST(PlayerNameRules, LengthTrimBadWordsAndMarkup) {
    const std::vector<std::string> bad = {"shit", "ass"};
    struct Case {
        std::string text;
        std::optional<NameRefusal> refusal;
        std::string saved;
    } cases[] = {
        {"Ann", std::nullopt, "Ann"},
        {"An", NameRefusal::Length, ""},
        {"ABCDEFGHIJKLMNO", std::nullopt, "ABCDEFGHIJKLMNO"},
        {"ABCDEFGHIJKLMNOP", NameRefusal::Length, ""},
        {" ,./|Ann|/., ", std::nullopt, "Ann"},          // trimmed at both ends
        {"  An  ", NameRefusal::Length, ""},               // too short once trimmed
        {"A.n/n|e", std::nullopt, "A.n/n|e"},              // inside, the trim characters stay
        {"", NameRefusal::Length, ""},
        {" ,,, ", NameRefusal::Length, ""},
        {"BullSHITter", NameRefusal::BadWord, ""},         // any case, inside a longer word
        {"Ba ss", std::nullopt, "Ba ss"},
        {"Ann.ass", NameRefusal::BadWord, ""},             // also where trimming would cut
        {"<b>Ann</b>", NameRefusal::Markup, ""},
        {"An>n", NameRefusal::Markup, ""},
        {"Ann\tBee", NameRefusal::Markup, ""},
        {"Ann\nBee", NameRefusal::Markup, ""},
        {"Ann\u202EBee", NameRefusal::Markup, ""},         // a direction override
        {"Ann\xff", NameRefusal::Markup, ""},              // not UTF-8
        {"Zoë", std::nullopt, "Zoë"},                      // three code units
        {"\U0001F600\U0001F600", std::nullopt, "\U0001F600\U0001F600"}, // two pairs: four units
        {"\U0001F600", NameRefusal::Length, ""},           // one pair: two units
    };
    for (const auto& c : cases) {
        const auto check = CheckPlayerName(c.text, bad);
        EXPECT_EQ(check.refusal, c.refusal) << c.text;
        // The name is compared only on acceptance, so the empty third field of the refusal rows is
        // filler and not an expected value.
        if (check.Accepted()) EXPECT_EQ(check.name, c.saved) << c.text;
    }
}

TEST(PlayerNameRules, AnEmptyBadWordRefusesEveryName) {
    // An empty string is found inside every text, so a single empty entry refuses even a name that
    // is otherwise fine.
    EXPECT_EQ(CheckPlayerName("Wordsmith", {""}).refusal, NameRefusal::BadWord);
}

TEST(PlayerNameRules, TheBadWordListIsAJsonArrayOfStrings) {
    // An entry that is not a string is dropped and the rest of the list survives. A root that is
    // not an array, or text that does not parse, gives an empty list instead of an exception.
    EXPECT_EQ(social::ParseBadWords(R"(["a", "b", 3])"), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(social::ParseBadWords("{\"a\": 1}").empty());
    EXPECT_TRUE(social::ParseBadWords("not json").empty());
}

} // namespace
