// What a guess report says about one answer.
#include <memory>

#include <gtest/gtest.h>

#include "core/signals/SignalBus.h"
#include "level/BoardAnalytics.h"
#include "level/LevelPorts.h"

namespace {

using level::TileDefinition;
using TS = level::TileStatus;

// Builds one answered row, with each tile's index being its column. statuses must have at least as
// many items as word has letters, because it is read without a bounds check.
std::vector<TileDefinition> Answer(const std::u16string& word, std::vector<TS> statuses) {
    std::vector<TileDefinition> out;
    for (std::size_t i = 0; i < word.size(); ++i)
        out.emplace_back(word[i], statuses[i], static_cast<std::int32_t>(i));
    return out;
}

// C and E are Correct, A is WrongPlace, R and N are Wrong, which gives 2, 1 and 2: each tile falls
// into one count, and together they make the five letters. The guess number is reported as passed,
// so the first guess is 0.
TEST(BoardAnalyticsTest, AFirstGuessCountsItsLettersByState) {
    board::BoardAnalytics analytics(std::make_shared<core::SignalBus>(), nullptr, nullptr);
    const auto p = analytics.GuessParameters(
        Answer(u"CRANE", {TS::Correct, TS::Wrong, TS::WrongPlace, TS::Wrong, TS::Correct}), 0);
    EXPECT_EQ(p["guessed_word"], "CRANE");
    EXPECT_EQ(p["guess_count"], 0);
    EXPECT_EQ(p["correct_letter_count"], 2);
    EXPECT_EQ(p["wrong_place_letter_count"], 1);
    EXPECT_EQ(p["wrong_letter_count"], 2);
    EXPECT_EQ(p["is_correct_guess"], false);
    // Without a player record the booster texts are left out.
    EXPECT_FALSE(p.contains("booster_available"));
    EXPECT_FALSE(p.contains("booster_used"));
    std::vector<std::string> keys;
    for (const auto& [key, value] : p.items())
        keys.push_back(key);
    // Compares the order as well as the names, so moving a field in the report fails here too.
    EXPECT_EQ(keys,
              (std::vector<std::string>{"level_index", "target_word", "guessed_word", "guess_count",
                                        "correct_letter_count", "wrong_letter_count",
                                        "wrong_place_letter_count", "is_correct_guess", "gameround_id"}));
}

// With all five tiles Correct the flag turns true, and the row number 3 again passes through
// unchanged.
TEST(BoardAnalyticsTest, AllCorrectIsACorrectGuess) {
    board::BoardAnalytics analytics(std::make_shared<core::SignalBus>(), nullptr, nullptr);
    const auto p = analytics.GuessParameters(Answer(u"SLATE", std::vector<TS>(5, TS::Correct)), 3);
    EXPECT_EQ(p["is_correct_guess"], true);
    EXPECT_EQ(p["guess_count"], 3);
    EXPECT_EQ(p["correct_letter_count"], 5);
}

} // namespace
