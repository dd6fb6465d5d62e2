#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "level/LevelText.h"
#include "level/words/GuessScore.h"

namespace {

using level::ScoredRow;
using level::ScoreGuess;
using level::TileDefinition;
using TS = level::TileStatus;

struct ScoreCase {
    const char16_t* target;
    const char16_t* guess;
    std::int32_t letterCount;
    std::vector<TS> expected;
};

TEST(GuessScoreTest, EachLetterIsScoredAgainstTheTargetsFreeLetters) {
    const std::vector<ScoreCase> cases = {
        // Three E against two: the first two take them.
        {u"STEEL", u"EERIE", 5, {TS::WrongPlace, TS::WrongPlace, TS::Wrong, TS::Wrong, TS::Wrong}},
        // The exact match keeps its B; the first B of the guess takes the other; the fourth finds none.
        {u"ABBEY", u"BOBBY", 5, {TS::WrongPlace, TS::Wrong, TS::Correct, TS::Wrong, TS::Correct}},
        {u"LLAMA", u"HELLO", 5, {TS::Wrong, TS::Wrong, TS::WrongPlace, TS::WrongPlace, TS::Wrong}},
        {u"THREE", u"EERIE", 5, {TS::WrongPlace, TS::Wrong, TS::Correct, TS::Wrong, TS::Correct}},
        {u"CRANE", u"CRANE", 5, std::vector<TS>(5, TS::Correct)},
        {u"CRANE", u"PLUMB", 5, std::vector<TS>(5, TS::Wrong)},
        // An assisted level's row is scored against the target chosen from it.
        {u"SLATE", u"SLANT", 5, {TS::Correct, TS::Correct, TS::Correct, TS::Wrong, TS::WrongPlace}},
        // Letters outside the alphabet of A to Z compare like any other.
        {u"\u00C9CRAN",
         u"CR\u00C9PE",
         5,
         {TS::WrongPlace, TS::WrongPlace, TS::WrongPlace, TS::Wrong, TS::Wrong}},
        // Compared exactly: a lower-case letter is not its upper-case target letter.
        {u"CRANE", u"crAne", 5, {TS::Wrong, TS::Wrong, TS::Correct, TS::Wrong, TS::Wrong}},
        // No target yet (an assisted level before its first check): nothing is found.
        {u"", u"CRANE", 5, std::vector<TS>(5, TS::Wrong)},
        // Positions past the letter count stay Wrong, and a short guess leaves the rest Wrong.
        {u"CRANE",
         u"CRANES",
         5,
         {TS::Correct, TS::Correct, TS::Correct, TS::Correct, TS::Correct, TS::Wrong}},
        {u"CRANE", u"CRA", 5, {TS::Correct, TS::Correct, TS::Correct, TS::Wrong, TS::Wrong}},
        {u"CRANE", u"CRANE", 4, {TS::Correct, TS::Correct, TS::Correct, TS::Correct, TS::Wrong}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScoreGuess(c.guess, c.target, c.letterCount), c.expected)
            << level::ToUtf8(c.guess) << " against " << level::ToUtf8(c.target);
}

TEST(GuessScoreTest, TheRowShowsEveryLetterUpperCaseWithItsStatusAndPosition) {
    // A hard level's escaping word hands its own statuses: they are taken as they are.
    const std::vector<TS> escaped = {TS::Wrong, TS::WrongPlace, TS::Wrong, TS::Correct, TS::Wrong};
    const auto row = ScoredRow(u"cr\u00E9pe", escaped);
    EXPECT_EQ(row, (std::vector<TileDefinition>{{u'C', TS::Wrong, 0},
                                                {u'R', TS::WrongPlace, 1},
                                                {u'\u00C9', TS::Wrong, 2},
                                                {u'P', TS::Correct, 3},
                                                {u'E', TS::Wrong, 4}}));
    // A letter without a status is Wrong.
    EXPECT_EQ(ScoredRow(u"AB", {TS::Correct}).back(), (TileDefinition{u'B', TS::Wrong, 1}));
}

TEST(GuessScoreTest, OnlyARowOfCorrectLettersWins) {
    EXPECT_TRUE(level::IsWinningRow(ScoredRow(u"CRANE", std::vector<TS>(5, TS::Correct))));
    EXPECT_FALSE(level::IsWinningRow(ScoredRow(u"CRANE", ScoreGuess(u"CRANE", u"CRANK", 5))));
    EXPECT_FALSE(level::IsWinningRow({}));
}

} // namespace
