#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/BoardSignals.h"
#include "board/keyboard/InputRecorder.h"
#include "board/keyboard/InputSignals.h"

namespace board {
namespace {

class InputRecorderTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::DeclareKeyboardInputSignals(*bus);
        rowTextChanged = bus->Subscribe<CurrentRowTextChanged>([this](const CurrentRowTextChanged& s) {
            changes.push_back(s.CurrentInputText);
            counts.push_back(s.TargetWordLetterCount);
        });
        recorder.Initialize();
        recorder.SetInitialLetterCount(5);
    }
    void Type(const std::u16string& letters) {
        for (auto c : letters)
            bus->Fire(TextButtonClickSignal{c});
    }

    std::shared_ptr<core::SignalBus> bus = std::make_shared<core::SignalBus>();
    InputRecorder recorder{bus};
    core::Subscription rowTextChanged;
    std::vector<std::u16string> changes;
    std::vector<std::int32_t> counts;
};

TEST_F(InputRecorderTest, LettersBeyondTheWordLengthAreIgnoredSilently) {
    Type(u"CRANE");
    EXPECT_EQ(changes.size(), 5u);
    EXPECT_EQ(changes.back(), u"CRANE");
    EXPECT_EQ(counts.back(), 5);
    Type(u"S");
    EXPECT_EQ(recorder.CurrentInput(), u"CRANE");
    EXPECT_EQ(changes.size(), 5u);
}

TEST_F(InputRecorderTest, DeleteTakesTheLastLetterAndNothingFromAnEmptyRow) {
    bus->Fire(DeleteButtonClickSignal{});
    EXPECT_TRUE(changes.empty());
    Type(u"AB");
    bus->Fire(DeleteButtonClickSignal{});
    EXPECT_EQ(recorder.CurrentInput(), u"A");
    EXPECT_EQ(changes.back(), u"A");
}

TEST_F(InputRecorderTest, OnlyAnAcceptedGuessOrAGrantedSecondChanceEmptiesTheRow) {
    Type(u"CRANK");
    const auto before = changes.size();
    bus->Fire(EnterButtonClickSignal{EnterTileStatus::NotExistsWord});
    bus->Fire(EnterButtonClickSignal{EnterTileStatus::Disabled});
    bus->Fire(SecondChanceButtonClickSignal{false});
    EXPECT_EQ(recorder.CurrentInput(), u"CRANK");
    EXPECT_EQ(changes.size(), before);

    bus->Fire(EnterButtonClickSignal{EnterTileStatus::Available});
    EXPECT_TRUE(recorder.CurrentInput().empty());
    EXPECT_EQ(changes.back(), u"");

    Type(u"AB");
    bus->Fire(SecondChanceButtonClickSignal{true});
    EXPECT_TRUE(recorder.CurrentInput().empty());
    EXPECT_EQ(changes.back(), u"");
}

TEST_F(InputRecorderTest, ANewLetterCountChangesTheLimit) {
    bus->Fire(LetterCountChangeSignal{3});
    Type(u"ABCD");
    EXPECT_EQ(recorder.CurrentInput(), u"ABC");
    EXPECT_EQ(counts.back(), 3);
}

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
