/*
 * Tests the word that avoids being guessed: it answers early rows from a pattern of tile states,
 * keeps those answers as criteria, and trims the pool of answer words to those that still fit.
 * Init must come first, since it sets the pool, the row limit and any saved criteria. Escape then
 * returns statuses while the word stays open, or nothing once a target is fixed and the row has to
 * be scored normally. A fixed target is also written to the level's details and to the row that
 * shows it. The last tests call the static criteria functions directly, without a fixture.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "board/TargetWordDemonstrator.h"
#include "core/log/Log.h"
#include "engine/random/Random.h"
#include "level/ILevel.h"
#include "level/words/EscapingWord.h"
#include "level/words/WordTestFakes.h"

namespace {
using level::EscapingWord;
using level::FoundIndex;
using level::TileStatus;
using S = foundation::FoundIndexState;
using Words = std::vector<std::u16string>;
using namespace wordtest;

// A pattern that gives all tiles the same state. The count is the word length it is meant for,
// five unless stated otherwise.
foundation::ChallangePattern AllOf(S state, int count = 5) {
    return {{{count, state}}};
}

struct EscapingWordTest : ::testing::Test {
    std::shared_ptr<FakeProgressData> data = std::make_shared<FakeProgressData>();
    std::shared_ptr<FakeConfig> config = std::make_shared<FakeConfig>();
    board::TargetWordDemonstrator row{std::make_shared<core::SignalBus>()};
    FakeLevel level;
    level::TargetWordSet set;
    // Built from the addresses of the row and the level, so both have to be declared above it.
    EscapingWord word{data, &row, &level, config};

    void SetUp() override {
        // A fixed seed makes the random draws repeatable from run to run.
        engine::Random::InitState(99);
        // Two answer lists; their words pool together.
        set.letterCount = 5;
        set.targetWords = {{"popular", {{{u"ABFGH", u"FGHIJ"}}, {{u"FGHIO", u"FGHIP"}}}},
                           {"rare", {{{u"KLMNO"}}}}};
    }
    bool InSet(const std::u16string& w) const {
        for (const auto& list : set.targetWords)
            for (const auto& s : list.popularitySubLists)
                if (std::find(s.words.begin(), s.words.end(), w) != s.words.end()) return true;
        return false;
    }
};

// With no pattern to answer from there is nothing to escape with, so Init fixes the target itself
// and Escape has no answer from the first row on.
TEST_F(EscapingWordTest, WithoutPatternsTheTargetIsDrawnAtOnce) {
    data->used = {u"ABFGH", u"FGHIJ", u"FGHIO", u"KLMNO"};
    word.Init(&set, u"", -1, std::nullopt);
    EXPECT_EQ(word.TargetWord(), u"FGHIP"); // the only unused answer word
    EXPECT_EQ(level.LevelDetails()->targetWord, u"FGHIP");
    EXPECT_EQ(row.LettersToFind(), u"FGHIP");
    EXPECT_EQ(word.Escape(u"CRANE", 1), std::nullopt);
    EXPECT_EQ(word.TargetWord(), u"FGHIP");
}

TEST_F(EscapingWordTest, OnlyPatternsOfTheWordsLengthAreUsed) {
    // Six-letter patterns say nothing about a five-letter word: as good as none.
    config->hard.challangePatterns = {AllOf(S::False, 6)};
    data->used = {u"ABFGH", u"FGHIJ", u"FGHIO", u"KLMNO"};
    word.Init(&set, u"", 2, std::nullopt);
    EXPECT_EQ(word.TargetWord(), u"FGHIP");

    // With a fitting one beside it, the fitting one answers.
    EscapingWord other{data, &row, &level, config};
    data->used.clear();
    config->hard.challangePatterns = {AllOf(S::True, 6), AllOf(S::False)};
    other.Init(&set, u"", 2, std::nullopt);
    const auto answer = other.Escape(u"ABCDE", 1);
    ASSERT_TRUE(answer);
    // All tiles wrong shows that the five-letter pattern was used; the six-letter one would have
    // marked them correct.
    EXPECT_EQ(*answer, std::vector<TileStatus>(5, TileStatus::Wrong));
}

TEST_F(EscapingWordTest, RowLimitTwoAnswersTheFirstGuessAndFixesTheTargetAtTheSecond) {
    config->hard.challangePatterns = {AllOf(S::False)};
    EXPECT_EQ(word.Init(&set, u"", 2, std::nullopt), 2);

    // Typed in lower case on purpose: it is still matched against the upper-case answer words, and
    // A and B rule out ABFGH.
    const auto first = word.Escape(u"abcde", 1);
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, std::vector<TileStatus>(5, TileStatus::Wrong));
    EXPECT_EQ(word.TargetWord(), u"");
    EXPECT_EQ(word.PossibleWords(), (Words{u"FGHIJ", u"FGHIO", u"FGHIP", u"KLMNO"}));
    // One criterion for each of the five letters, all of them absent.
    EXPECT_EQ(word.Criteria().size(), 5u);

    // The second guess is answered "all absent" too, which rules out KLMNO before the draw.
    EXPECT_EQ(word.Escape(u"KLMNQ", 2), std::nullopt);
    const auto target = word.TargetWord();
    EXPECT_TRUE(target == u"FGHIJ" || target == u"FGHIO" || target == u"FGHIP");
    EXPECT_EQ(level.LevelDetails()->targetWord, target);
    EXPECT_EQ(row.LettersToFind(), target);
    // Asking again returns the word already drawn instead of drawing another.
    EXPECT_EQ(word.SetTargetWord(), target);
}

// A limit of -1 asks for a drawn one. Twenty seeds are tried, as a single draw could be in range
// by chance. The row and the level are null here, so Init must manage without them.
TEST_F(EscapingWordTest, ADrawnRowLimitStaysInRange) {
    config->hard.challangePatterns = {AllOf(S::False)};
    for (int seed = 0; seed < 20; ++seed) {
        engine::Random::InitState(seed);
        EscapingWord w(data, nullptr, nullptr, config);
        const auto limit = w.Init(&set, u"", -1, std::nullopt);
        EXPECT_TRUE(limit == 2 || limit == 3) << limit;
    }
}

// A target passed to Init wins over the pattern, even though the limit of 3 would still leave rows
// to escape.
TEST_F(EscapingWordTest, ATargetAlreadyFixedEndsTheEscape) {
    config->hard.challangePatterns = {AllOf(S::False)};
    EXPECT_EQ(word.Init(&set, u"KLMNO", 3, std::nullopt), 3);
    EXPECT_EQ(word.Escape(u"ABCDE", 1), std::nullopt);
    EXPECT_EQ(word.TargetWord(), u"KLMNO");
}

TEST_F(EscapingWordTest, AResumedLevelKeepsItsCriteriaAndRowLimit) {
    config->hard.challangePatterns = {AllOf(S::False)};
    // As the level save hands them back: F at 0 is right, K is absent.
    const std::vector<level::SavedFoundIndex> saved = {{u'F', 0, 0}, {u'K', 1, 1}, {u'Q', 2, 7}};
    level::EscapingWord resumed(data, &row, &level, config, &set);
    EXPECT_EQ(resumed.Init(u"", 3, saved), 3);
    // F in first place removes ABFGH and KLMNO, so the pool is rebuilt from the saved criteria and
    // not stored itself.
    EXPECT_EQ(resumed.PossibleWords(), (Words{u"FGHIJ", u"FGHIO", u"FGHIP"}));
    EXPECT_EQ(resumed.Criteria().size(), 2u); // the unknown state is dropped
    // The findings come back in the form they were saved in, ready for the next save.
    EXPECT_EQ(resumed.FoundIndices(), (std::vector<level::SavedFoundIndex>{{u'F', 0, 0}, {u'K', 1, 1}}));
}

TEST_F(EscapingWordTest, AnEscapeThatCannotLeaveTwoWordsGivesUpAfterItsTries) {
    // Every letter "right" leaves at most the guess itself.
    config->hard.challangePatterns = {AllOf(S::True)};
    config->hard.maxEscapeTry = 3;
    word.Init(&set, u"", 3, std::nullopt);
    core::LogCapture log;
    EXPECT_EQ(word.Escape(u"FGHIJ", 1), std::nullopt);
    // The counter is logged four times for three allowed tries: the fourth count exceeds the limit
    // and gives up before the pool is checked again.
    EXPECT_EQ(log.Count("Escape Try count: "), 4u);
    EXPECT_EQ(log.Count("Possible Words less then 2"), 3u);
    EXPECT_TRUE(InSet(word.TargetWord()));
    EXPECT_TRUE(word.Criteria().empty()); // the failed tries leave nothing behind
    // The pool is whole again as well, so the target is drawn from all five words and not from
    // what a failed try had left.
    EXPECT_EQ(word.PossibleWords().size(), 5u);
}

TEST_F(EscapingWordTest, RowZeroEscapesOnlyWithAFullPool) {
    config->hard.challangePatterns = {AllOf(S::False)};
    word.Init(&set, u"", 3, std::nullopt);
    EXPECT_EQ(word.Escape(u"ABCDE", 0), std::nullopt); // 5 words < 300
    EXPECT_FALSE(word.TargetWord().empty());
}

TEST_F(EscapingWordTest, EveryAnswerWordUsedStillGivesATarget) {
    // With all words used, the draw falls back to the full list and logs a warning, as a repeated
    // word is better than none.
    data->used = {u"ABFGH", u"FGHIJ", u"FGHIO", u"FGHIP", u"KLMNO"};
    core::LogCapture log;
    word.Init(&set, u"", -1, std::nullopt);
    EXPECT_TRUE(InSet(word.TargetWord()));
    EXPECT_TRUE(log.Contains(core::LogSeverity::Warning, "No unused answer word left"));

    EscapingWord empty(data, &row, &level, config);
    // Without a set there is nothing to fall back on: the target stays empty and an error is
    // logged.
    empty.Init(nullptr, u"", -1, std::nullopt);
    EXPECT_EQ(empty.TargetWord(), u"");
    EXPECT_TRUE(log.Contains(core::LogSeverity::Error, "no answer words"));
}

TEST(EscapingCriteriaTest, WhenACriterionIsMade) {
    // Known so far: A is right at 0, B is absent, and C is in the word but not at 2. Each case
    // offers one more finding, and none is made if it would contradict these.
    const std::vector<FoundIndex> given = {
        {u'A', 0, S::True}, {u'B', 1, S::False}, {u'C', 2, S::WrongPlacement}};
    const struct {
        std::int32_t index;
        char16_t letter;
        S state;
        bool made;
    } cases[] = {
        {0, u'X', S::True, false}, // posTrue
        {3, u'B', S::True, false}, // letterFalse
        {3, u'X', S::True, true},
        {3, u'A', S::False, false}, // letterTrue
        {3, u'B', S::False, false}, // letterFalse
        {3, u'X', S::False, true},
        {3, u'B', S::WrongPlacement, false}, // letterFalse
        {0, u'A', S::WrongPlacement, false}, // posTrue and letterTrue
        {3, u'A', S::WrongPlacement, true},
        {2, u'C', S::True, false},           // sameWrong
        {2, u'C', S::WrongPlacement, false}, // sameWrong
        {4, u'C', S::WrongPlacement, true},
    };
    for (const auto& c : cases) {
        // The name beside each rejected case tells which rule stops it. For example, A cannot be
        // absent at 3 because it is right at 0, but it may be misplaced there, as the word could
        // hold a second A.
        const auto made = EscapingWord::CreateCriteriaInternal(given, c.index, c.letter, c.state);
        EXPECT_EQ(made.has_value(), c.made) << c.index << " " << static_cast<char>(c.letter);
        if (made) {
            EXPECT_EQ(*made, (FoundIndex{c.letter, c.index, c.state}));
        }
    }
}

TEST(EscapingCriteriaTest, ARepeatedLetterMadeAbsentStaysAbsent) {
    std::vector<FoundIndex> criteria;
    const std::u16string guess = u"LLAMA";
    // The state wanted for each letter of LLAMA. The second L asks to be right after the first was
    // made absent, so no criterion is made for it.
    const S states[] = {S::False, S::True, S::WrongPlacement, S::False, S::True};
    for (int i = 0; i < 5; ++i) {
        auto c =
            EscapingWord::CreateCriteriaInternal(criteria, i, guess[static_cast<std::size_t>(i)], states[i]);
        if (c) criteria.push_back(*c);
    }
    const auto row = EscapingWord::CalculateRowFoundIndicies(guess, criteria);
    EXPECT_EQ(row[0], S::False);
    EXPECT_EQ(row[1], S::False); // the second L cannot be right once L is absent
    EXPECT_EQ(row[2], S::WrongPlacement);
    EXPECT_EQ(row[3], S::False);
    EXPECT_EQ(row[4], S::True);
}

TEST(EscapingCriteriaTest, ALetterWithoutCriteriaIsAnsweredWrongPlacement) {
    const std::vector<FoundIndex> criteria = {{u'A', 0, S::True}};
    // A at 2 is not covered by the criterion for A at 0, and X has none at all, so both are
    // answered as misplaced.
    const auto row = EscapingWord::CalculateRowFoundIndicies(u"AXA", criteria);
    EXPECT_EQ(row, (std::vector<S>{S::True, S::WrongPlacement, S::WrongPlacement}));
}

TEST(EscapingCriteriaTest, TrimmingKeepsOnlyWordsThatFitEveryCriterion) {
    Words words = {u"CRANE", u"CRATE", u"TRACE", u"CRANE", u"GRACE", u"CRONY"};
    // CRATE alone starts with C, holds a T outside first place and has no Y. CRANE has no T, and
    // TRACE and GRACE start with another letter.
    EscapingWord::TrimPossibleWords({{u'C', 0, S::True}, {u'T', 0, S::WrongPlacement}, {u'Y', 4, S::False}},
                                    words);
    EXPECT_EQ(words, (Words{u"CRATE"}));
    Words twice = {u"CRANE", u"CRANE", u"GRACE"};
    EscapingWord::TrimPossibleWords({{u'G', 0, S::False}}, twice);
    // Trimming does not merge duplicates: both copies of CRANE stay, and both go when N is made
    // absent.
    EXPECT_EQ(twice, (Words{u"CRANE", u"CRANE"}));
    EscapingWord::TrimPossibleWords({{u'N', 3, S::False}}, twice);
    EXPECT_TRUE(twice.empty());
}

} // namespace
