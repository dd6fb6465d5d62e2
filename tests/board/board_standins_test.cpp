/*
 * Drives the keyboard, the input recorder and the target word row without a scene. Keyboard and
 * recorder share nothing but the signal bus: a pressed key goes out as a signal, the recorder
 * keeps the typed row, and its changes decide what Enter allows. The signals are therefore
 * declared before either of them is initialised. The target word row is tested by itself, through
 * the signals it sends as its cells are disclosed.
 */
#include <gtest/gtest.h>

#include "board/BoardSignals.h"
#include "board/InputRecorder.h"
#include "board/KeyboardHandler.h"
#include "board/TargetWordDemonstrator.h"

namespace board {
namespace {

using level::TileDefinition;
using level::TileStatus;

// Knows a single word and compares it exactly, capitals included. CRANK therefore serves as a full
// row that is no word.
class WordList : public IWordDictionary {
public:
    bool IsWord(std::u16string_view word) const override { return word == u"CRANE"; }
};

class BoardPartsTest : public ::testing::Test {
protected:
    void SetUp() override {
        bus->DeclareSignal<TextButtonClickSignal>().OptionalSubscriber();
        bus->DeclareSignal<DeleteButtonClickSignal>().OptionalSubscriber();
        bus->DeclareSignal<EnterButtonClickSignal>().OptionalSubscriber();
        bus->DeclareSignal<SecondChanceButtonClickSignal>().OptionalSubscriber();
        bus->DeclareSignal<LetterCountChangeSignal>().OptionalSubscriber();
        bus->DeclareSignal<CurrentRowTextChanged>().OptionalSubscriber();
        bus->DeclareSignal<AnswerUpdateSignal>().OptionalSubscriber();
        bus->DeclareSignal<LetterDisclosed>().OptionalSubscriber();
        bus->DeclareSignal<TWDCompletedSignal>().OptionalSubscriber();
        bus->DeclareSignal<KeyboardStateChangedSignal>().OptionalSubscriber();
        recorder.Initialize();
        keyboard.Initialize();
        recorder.SetInitialLetterCount(5);
    }

    // Must stay above the recorder and the keyboard, which are built from it: members are
    // initialised in the order they are declared.
    std::shared_ptr<core::SignalBus> bus = std::make_shared<core::SignalBus>();
    InputRecorder recorder{bus};
    KeyboardHandler keyboard{bus, std::make_shared<WordList>()};
};

// Enter is Disabled for four letters, NotExistsWord for CRANK and Available for CRANE.
TEST_F(BoardPartsTest, TheEnterKeyFollowsTheRow) {
    for (auto c : std::u16string(u"CRAN"))
        keyboard.PressLetter(c);
    EXPECT_EQ(keyboard.EnterStatus(), EnterTileStatus::Disabled);
    keyboard.PressLetter(u'K');
    EXPECT_EQ(keyboard.EnterStatus(), EnterTileStatus::NotExistsWord);
    keyboard.PressLetter(u'X'); // the row is full
    EXPECT_EQ(recorder.CurrentInput(), u"CRANK");
    // Delete takes the K, which also shows that the refused X was never stored. E then completes
    // CRANE.
    keyboard.PressDelete();
    keyboard.PressLetter(u'E');
    EXPECT_EQ(keyboard.EnterStatus(), EnterTileStatus::Available);
    keyboard.PressEnter();
    EXPECT_TRUE(recorder.CurrentInput().empty());
    EXPECT_EQ(keyboard.EnterStatus(), EnterTileStatus::Disabled);
}

// Enter leaves a row that is no word as typed, so it can be corrected. A granted second chance
// empties the row whatever it holds.
TEST_F(BoardPartsTest, ARowThatIsNoWordIsNotEmptiedOnEnter) {
    for (auto c : std::u16string(u"CRANK"))
        keyboard.PressLetter(c);
    keyboard.PressEnter();
    EXPECT_EQ(recorder.CurrentInput(), u"CRANK");
    bus->Fire(SecondChanceButtonClickSignal{true});
    EXPECT_TRUE(recorder.CurrentInput().empty());
}

// States rank Wrong, WrongPlace, Correct, and a key only ever moves up. A keeps WrongPlace when
// Wrong follows and C keeps Correct when WrongPlace follows, yet a later Correct still raises A.
TEST_F(BoardPartsTest, KeysKeepTheirStrongestColour) {
    keyboard.UpdateTextTiles({{TileStatus::WrongPlace, u'A', 0}, {TileStatus::Correct, u'C', 1}});
    keyboard.UpdateTextTiles(
        {{TileStatus::Wrong, u'A', 0}, {TileStatus::WrongPlace, u'C', 1}, {TileStatus::Wrong, u'Z', 2}});
    EXPECT_EQ(keyboard.KeyStatus(u'A'), TileStatus::WrongPlace);
    EXPECT_EQ(keyboard.KeyStatus(u'C'), TileStatus::Correct);
    EXPECT_EQ(keyboard.KeyStatus(u'Z'), TileStatus::Wrong);
    keyboard.UpdateTextTiles({{TileStatus::Correct, u'A', 0}});
    EXPECT_EQ(keyboard.KeyStatus(u'A'), TileStatus::Correct);
}

TEST_F(BoardPartsTest, AClosedKeyboardSendsNothing) {
    keyboard.CloseKeyboard();
    keyboard.PressLetter(u'C');
    EXPECT_TRUE(recorder.CurrentInput().empty());
}

// The last argument decides whether LetterDisclosed is sent. Cell 0 is disclosed twice but counted
// once, and cell 1 passes false, so it is silent yet still counts towards completion. Cell 2 is
// the last of three and completes the row.
TEST_F(BoardPartsTest, TheTargetRowDisclosesEachCellOnceAndAnnouncesCompletion) {
    TargetWordDemonstrator row(bus);
    int disclosed = 0, completed = 0;
    bus->Subscribe<LetterDisclosed>([&](const LetterDisclosed&) { ++disclosed; });
    bus->Subscribe<TWDCompletedSignal>([&] { ++completed; });
    row.PrepareShowCase(3);
    row.SetLetters(u"ABA");
    EXPECT_EQ(row.Cells()[0].status, TileStatus::None);
    row.DiscloseLetter(0, u'A', true);
    row.DiscloseLetter(0, u'A', true);
    EXPECT_EQ(disclosed, 1);
    row.DiscloseLetter(1, u'B', false);
    EXPECT_EQ(disclosed, 1);
    EXPECT_EQ(completed, 0);
    row.DiscloseLetter(2, u'A', true);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(row.LettersToFind().empty());
}

} // namespace
} // namespace board
