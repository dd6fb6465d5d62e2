/*
 * Tests the recorder that owns the typed row, using nothing but the signals it receives and sends.
 * Letter, delete, Enter, second chance and answer signals go in; row changes, refusals and
 * submitted guesses come out and are collected by the fixture. A key has one of three outcomes: it
 * changes the row, it is refused, or it is dropped without a word because no row is open.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/BoardSignals.h"
#include "board/keyboard/InputRecorder.h"
#include "board/keyboard/InputSignals.h"

namespace board {
namespace {

// Records what the recorder sends. The vectors changes, counts and kinds grow together, one entry
// for each row change, so the last entries of all three describe the same change.
class InputRecorderTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::DeclareKeyboardInputSignals(*bus);
        bus->DeclareSignal<AnswerUpdateSignal>().OptionalSubscriber();
        observers += bus->Subscribe<CurrentRowTextChanged>([this](const CurrentRowTextChanged& s) {
            changes.push_back(s.CurrentInputText);
            counts.push_back(s.TargetWordLetterCount);
            kinds.push_back(s.Change);
        });
        observers += bus->Subscribe<InputRefusedSignal>(
            [this](const InputRefusedSignal& s) { refused.push_back(s.Input); });
        // Reads the recorder's row from inside the guess handler, to catch what a listener would
        // find there at that moment.
        observers += bus->Subscribe<GuessSubmittedSignal>([this](const GuessSubmittedSignal& s) {
            guesses.push_back(s.Guess);
            rowWhileScored.push_back(recorder.CurrentInput());
        });
        // The observers are already subscribed at this point, so anything sent from here on is
        // recorded.
        recorder.Initialize();
        recorder.SetInitialLetterCount(5);
    }
    void Type(const std::u16string& letters) {
        for (auto c : letters)
            bus->Fire(TextButtonClickSignal{c});
    }

    std::shared_ptr<core::SignalBus> bus = std::make_shared<core::SignalBus>();
    InputRecorder recorder{bus};
    core::Subscriptions observers;
    std::vector<std::u16string> changes;
    std::vector<std::int32_t> counts;
    std::vector<RowTextChange> kinds;
    std::vector<RefusedInput> refused;
    std::vector<std::u16string> guesses;
    std::vector<std::u16string> rowWhileScored;
};

// The sixth letter sends a refusal and no row change, so a listener that redraws on changes is not
// woken for it.
TEST_F(InputRecorderTest, LettersBeyondTheWordLengthAreIgnoredSilently) {
    Type(u"CRANE");
    EXPECT_EQ(changes.size(), 5u);
    EXPECT_EQ(changes.back(), u"CRANE");
    EXPECT_EQ(counts.back(), 5);
    Type(u"S");
    EXPECT_EQ(recorder.CurrentInput(), u"CRANE");
    EXPECT_EQ(changes.size(), 5u);
    EXPECT_EQ(refused, std::vector<RefusedInput>{RefusedInput::LetterIntoFullRow});
}

TEST_F(InputRecorderTest, DeleteTakesTheLastLetterAndNothingFromAnEmptyRow) {
    bus->Fire(DeleteButtonClickSignal{});
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(refused, std::vector<RefusedInput>{RefusedInput::DeleteFromEmptyRow});
    Type(u"AB");
    bus->Fire(DeleteButtonClickSignal{});
    EXPECT_EQ(recorder.CurrentInput(), u"A");
    EXPECT_EQ(changes.back(), u"A");
    EXPECT_EQ(kinds, (std::vector<RowTextChange>{RowTextChange::Typed, RowTextChange::Typed,
                                                 RowTextChange::Deleted}));
}

// Enter on a row that is no accepted guess is refused, with the same reason for either state. A
// declined second chance does nothing and is not a refusal, which is why only two entries are
// expected.
TEST_F(InputRecorderTest, OnlyAnAcceptedGuessOrAGrantedSecondChanceEmptiesTheRow) {
    Type(u"CRANK");
    const auto before = changes.size();
    bus->Fire(EnterButtonClickSignal{EnterTileStatus::NotExistsWord});
    bus->Fire(EnterButtonClickSignal{EnterTileStatus::Disabled});
    bus->Fire(SecondChanceButtonClickSignal{false});
    EXPECT_EQ(recorder.CurrentInput(), u"CRANK");
    EXPECT_EQ(changes.size(), before);

    EXPECT_EQ(refused, (std::vector<RefusedInput>{RefusedInput::EnterWithoutAGuess,
                                                  RefusedInput::EnterWithoutAGuess}));
    EXPECT_TRUE(guesses.empty());

    bus->Fire(EnterButtonClickSignal{EnterTileStatus::Available});
    EXPECT_TRUE(recorder.CurrentInput().empty());
    EXPECT_EQ(changes.back(), u"");
    // Both ways of emptying the row send an empty text, so the kind of change is the only thing
    // that tells a submitted row from a cleared one.
    EXPECT_EQ(kinds.back(), RowTextChange::Submitted);

    Type(u"AB");
    bus->Fire(SecondChanceButtonClickSignal{true});
    EXPECT_TRUE(recorder.CurrentInput().empty());
    EXPECT_EQ(changes.back(), u"");
    EXPECT_EQ(kinds.back(), RowTextChange::Cleared);
}

// The row is emptied before the guess is sent, so a listener has to take the word from the signal;
// reading CurrentInput there gives an empty text.
TEST_F(InputRecorderTest, AnEnteredWordGoesOutAsAValueOnceAndNobodyReadsTheRowForIt) {
    Type(u"CRANE");
    bus->Fire(EnterButtonClickSignal{EnterTileStatus::Available});
    EXPECT_EQ(guesses, std::vector<std::u16string>{u"CRANE"});
    EXPECT_EQ(rowWhileScored, std::vector<std::u16string>{u""}) << "the guess travels in the signal";
    EXPECT_EQ(changes.back(), u"");
}

// An answer with the first flag false closes the row. Keys are then dropped entirely, with neither
// a change nor a refusal, until an answer with that flag true opens the next row.
TEST_F(InputRecorderTest, NoRowTakesKeysFromAnAnswerThatEndsTheRowsUntilOneOpensTheNext) {
    Type(u"CRANE");
    bus->Fire(EnterButtonClickSignal{EnterTileStatus::Available});
    bus->Fire(AnswerUpdateSignal{{}, false, true, 5});
    EXPECT_FALSE(recorder.IsRowOpen());
    const auto before = changes.size();
    Type(u"AB");
    bus->Fire(DeleteButtonClickSignal{});
    bus->Fire(EnterButtonClickSignal{EnterTileStatus::Disabled});
    EXPECT_TRUE(recorder.CurrentInput().empty());
    EXPECT_EQ(changes.size(), before);
    EXPECT_TRUE(refused.empty()) << "nothing to shake: the row holds its answer";

    // A second chance: the repeated answer opens the extra row.
    bus->Fire(SecondChanceButtonClickSignal{true});
    bus->Fire(AnswerUpdateSignal{{}, true, false, 5});
    Type(u"A");
    EXPECT_EQ(recorder.CurrentInput(), u"A");
}

// With the limit at 3 the D of ABCD is refused, and the changes sent carry the new count.
TEST_F(InputRecorderTest, ANewLetterCountChangesTheLimit) {
    bus->Fire(LetterCountChangeSignal{3});
    Type(u"ABCD");
    EXPECT_EQ(recorder.CurrentInput(), u"ABC");
    EXPECT_EQ(counts.back(), 3);
}

// A disposed recorder can be initialised again and takes letters at once, without its letter count
// being set a second time.
TEST_F(InputRecorderTest, ADisposedRecorderHearsNothing) {
    recorder.Dispose();
    Type(u"A");
    EXPECT_TRUE(recorder.CurrentInput().empty());
    recorder.Initialize();
    Type(u"A");
    EXPECT_EQ(recorder.CurrentInput(), u"A");
}

} // namespace
} // namespace board
