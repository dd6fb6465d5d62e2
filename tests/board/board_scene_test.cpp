// The board in a scene: layout, the typed row it draws from the input recorder, refused input, answers,
// saved rows, the second chance and the scroller's borders.
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "app/BoardInstaller.h"
#include "board/BoardRow.h"
#include "board/BoardScene.h"
#include "board/BoardScrollController.h"
#include "board/BoardSignals.h"
#include "board/BoardTemplates.h"
#include "board/BoardTile.h"
#include "board/BoardTilePool.h"
#include "board/DefaultBoardHandler.h"
#include "board/keyboard/InputRecorder.h"
#include "board/keyboard/InputSignals.h"
#include "core/di/DiContainer.h"
#include "core/signals/SignalBusInstaller.h"
#include "engine/tween/Tween.h"
#include "support/SceneFixture.h"

namespace {

using board::BoardTile;
using board::DefaultBoardHandler;
using level::TileDefinition;
using TS = level::TileStatus;

// Wires the real board handler and input recorder to one signal bus and a built scene. The tests
// act by firing signals and then read back the handler's rows, the tiles themselves or the tweens
// running on them.
class BoardSceneTest : public testsupport::SceneFixture {
protected:
    BoardSceneTest() {
        container = core::DiContainer::Create();
        core::SignalBusInstaller::Install(*container);
        container->Bind<board::InputRecorder>().AsSingle();
        bus = container->Resolve<core::SignalBus>();
        testsupport::DeclareKeyboardInputSignals(*bus);
        // The shared helper declares the keyboard's input signals only, so the answer signal is
        // added here.
        bus->DeclareSignal<board::AnswerUpdateSignal>().OptionalSubscriber();
        auto& root = engine::GameObject::Create("Level");
        engine::Transform* holder = nullptr;
        scene = board::BuildBoardObjects(root, 0.0f, holder);
        board::BoardInstaller::Install(*container, scene, *holder);
        container->Initialize();
        handler = container->Resolve<DefaultBoardHandler>();
        handler->Initialize();
        // The keys reach the board through the recorder, the one owner of the typed row.
        recorder = container->Resolve<board::InputRecorder>();
        recorder->Initialize();
        // This limit has to agree with the five columns the tests pass to PrepareBoard, since the
        // recorder refuses letters by its own count.
        recorder->SetInitialLetterCount(5);
        RunFrames(1);
    }
    // Takes things down in the reverse of the order they were initialised: recorder, handler, then
    // the container that supplied both. The scene fixture's own destructor runs after this body.
    ~BoardSceneTest() override {
        recorder->Dispose();
        handler->Dispose();
        container->Dispose();
    }

    // Sends one signal for each letter. The tests read the row straight afterwards without running
    // a frame, so they rely on each signal being handled before Fire returns.
    void Type(const std::u16string& letters) {
        for (auto c : letters)
            bus->Fire(board::TextButtonClickSignal{c});
    }
    // Reads one row's states, left to right. The result of Rows() is kept in a local because a
    // range-for over an element of a temporary would not keep that temporary alive.
    std::vector<TS> Statuses(int row) const {
        std::vector<TS> out;
        const auto rows = handler->Rows();
        for (const auto& d : rows[static_cast<std::size_t>(row)])
            out.push_back(d.status);
        return out;
    }
    // Empty cells hold a zero character and are skipped, so a half-typed row comes back as just
    // its letters: u"CRA" for three letters in five cells.
    std::u16string Letters(int row) const {
        std::u16string out;
        const auto rows = handler->Rows();
        for (const auto& d : rows[static_cast<std::size_t>(row)])
            if (d.character) out.push_back(d.character);
        return out;
    }
    // Rows count from the top and columns from the left, both from 0. Nothing checks the range, so
    // the row must exist: row 6 is valid only on a board of seven rows.
    BoardTile& Cell(int row, int column) const {
        return *handler->BoardRows()[static_cast<std::size_t>(row)]
                    ->Tiles()[static_cast<std::size_t>(column)];
    }
    // Any tween registered under the tile's address counts, not just a shake. Tests therefore let
    // earlier tweens run out before they ask.
    static bool Shaking(BoardTile& tile) { return engine::Tween::IsTweening(engine::TweenId(&tile)); }
    // Pairs each letter with the state at the same place and numbers the cells from 0. The
    // statuses must be at least as many as the letters, because they are indexed unchecked.
    static std::vector<TileDefinition> Answer(const std::u16string& word, std::vector<TS> statuses) {
        std::vector<TileDefinition> out;
        for (std::size_t i = 0; i < word.size(); ++i)
            out.emplace_back(word[i], statuses[i], static_cast<std::int32_t>(i));
        return out;
    }
    // Every row is the same word with the same mixed result, so a test can tell a restored row
    // from an empty one by its states.
    static std::vector<std::vector<TileDefinition>> SavedRows(int count) {
        std::vector<std::vector<TileDefinition>> rows;
        for (int r = 0; r < count; ++r)
            rows.push_back(Answer(u"CRANE", {TS::Wrong, TS::WrongPlace, TS::Wrong, TS::Wrong, TS::Correct}));
        return rows;
    }

    std::shared_ptr<core::DiContainer> container;
    std::shared_ptr<core::SignalBus> bus;
    std::shared_ptr<board::BoardScene> scene;
    std::shared_ptr<DefaultBoardHandler> handler;
    std::shared_ptr<board::InputRecorder> recorder;
};

// Checks the layout against the height and width the tiles report, so it holds for any tile size.
// The first row is at y 3.6 and each later one is a row height plus a 0.02 gap lower.
TEST_F(BoardSceneTest, RowsAreStackedFromTheTopAndCentred) {
    handler->PrepareBoard(5, 6, nullptr);
    const auto rows = handler->BoardRows();
    ASSERT_EQ(rows.size(), 6u);
    const float h = rows[0]->Height();
    const float w = Cell(0, 0).Width();
    ASSERT_GT(h, 0.0f);
    // Five cells have four gaps between them. With cells 1 unit wide W would be 5.08, which puts
    // the centres of the outer cells at -2.04 and 2.04.
    const float W = w * 5 + 0.02f * 4;
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(rows[static_cast<std::size_t>(i)]->transform().localPosition().y, 3.6f - (h + 0.02f) * i,
                    1e-4f);
        EXPECT_NEAR(Cell(i, 0).transform().localPosition().x, w * 0.5f - W * 0.5f, 1e-4f);
        EXPECT_NEAR(Cell(i, 4).transform().localPosition().x, W * 0.5f - w * 0.5f, 1e-4f);
    }
    // A fresh board marks only the cell that takes the next letter; the rows below stay None until
    // play reaches them.
    EXPECT_EQ(Statuses(0), (std::vector<TS>{TS::Selected, TS::None, TS::None, TS::None, TS::None}));
    EXPECT_EQ(Statuses(1), std::vector<TS>(5, TS::None));
    // The cells shown come from the pool made ahead.
    EXPECT_EQ(container->Resolve<board::BoardTilePool>()->CreatedCount(), board::BoardTilePool::kInitialSize);
}

// Selected marks the next free cell, so after four letters it is on the fifth. Once E fills that
// cell no cell is Selected, and the X that follows changes neither letters nor states.
TEST_F(BoardSceneTest, TypingFillsTheRowAndRefusesTheSixthLetter) {
    handler->PrepareBoard(5, 6, nullptr);
    Type(u"CRAN");
    EXPECT_EQ(Statuses(0), (std::vector<TS>{TS::CurrentRow, TS::CurrentRow, TS::CurrentRow, TS::CurrentRow,
                                            TS::Selected}));
    RunSeconds(0.5);
    Type(u"EX");
    EXPECT_EQ(Letters(0), u"CRANE");
    EXPECT_EQ(Statuses(0), std::vector<TS>(5, TS::CurrentRow));
    EXPECT_TRUE(Shaking(Cell(0, 4)));
    RunSeconds(0.5);
    // The shake has to end where the cell rests, or repeated refusals would push the cell out of
    // line.
    EXPECT_NEAR(Cell(0, 4).transform().localPosition().x, Cell(0, 4).RestingPosition().x, 1e-5f);
}

// From a full row the first delete turns cell 4 from CurrentRow to Selected. The second moves the
// mark to cell 3 and returns cell 4 to None, so one cell at most is marked at a time.
TEST_F(BoardSceneTest, DeletingStepsBackOneCellAtATime) {
    handler->PrepareBoard(5, 6, nullptr);
    Type(u"CRANE");
    bus->Fire(board::DeleteButtonClickSignal{});
    EXPECT_EQ(Letters(0), u"CRAN");
    EXPECT_EQ(Statuses(0), (std::vector<TS>{TS::CurrentRow, TS::CurrentRow, TS::CurrentRow, TS::CurrentRow,
                                            TS::Selected}));
    bus->Fire(board::DeleteButtonClickSignal{});
    EXPECT_EQ(Letters(0), u"CRA");
    EXPECT_EQ(Statuses(0),
              (std::vector<TS>{TS::CurrentRow, TS::CurrentRow, TS::CurrentRow, TS::Selected, TS::None}));
    Type(u"N");
    EXPECT_EQ(Letters(0), u"CRAN");
}

// A delete on an empty row shakes only the first cell, where the next letter would go. A refused
// Enter shakes all five cells of the current row and leaves the row below still.
TEST_F(BoardSceneTest, RefusedInputShakesTheCellsConcerned) {
    handler->PrepareBoard(5, 6, nullptr);
    bus->Fire(board::DeleteButtonClickSignal{});
    EXPECT_TRUE(Shaking(Cell(0, 0)));
    EXPECT_FALSE(Shaking(Cell(0, 1)));
    EXPECT_EQ(Statuses(0)[0], TS::Selected);
    // Waits out the first shake so it cannot be taken for one of those tested below.
    RunSeconds(0.5);

    Type(u"CRANE");
    RunSeconds(0.5);
    // The pause at the end of each round lets the shakes finish, so the second state has to start
    // its own.
    for (auto state : {board::EnterTileStatus::NotExistsWord, board::EnterTileStatus::Disabled}) {
        bus->Fire(board::EnterButtonClickSignal{state});
        for (int i = 0; i < 5; ++i)
            EXPECT_TRUE(Shaking(Cell(0, i)));
        EXPECT_FALSE(Shaking(Cell(1, 0)));
        RunSeconds(0.5);
    }
    // An accepted Enter does not shake, and the letters stay on the board while it waits for the
    // answer, even though the recorder has emptied its own row.
    bus->Fire(board::EnterButtonClickSignal{board::EnterTileStatus::Available});
    EXPECT_FALSE(Shaking(Cell(0, 0)));
    EXPECT_EQ(Letters(0), u"CRANE");
}

// The current row moves on as soon as the answer arrives, while the answered row is still
// flipping. Code that needs the answered row during the flip cannot take it from CurrentRow.
TEST_F(BoardSceneTest, AnAnswerFlipsEachCellInTurnAndMovesOn) {
    handler->PrepareBoard(5, 6, nullptr);
    Type(u"CRANE");
    // The first flag is what moves the board on: it is true here, while the winning guess sends
    // false and stays on its row. The last number is the answered row, counted from 0.
    bus->Fire(board::AnswerUpdateSignal{
        Answer(u"CRANE", {TS::Correct, TS::Wrong, TS::WrongPlace, TS::Wrong, TS::Correct}), true, false, 0});
    EXPECT_EQ(handler->CurrentRow(), 1);
    EXPECT_EQ(Statuses(1)[0], TS::Selected);
    // Cell i changes at the flip's peak, i x 0.05 + 0.1 s after the answer.
    RunSeconds(0.12);
    // Cell 0 peaks at 0.1 s and cell 4 at 4 x 0.05 + 0.1 = 0.3 s, so at 0.12 s the first shows its
    // result and the last still shows its typed state.
    EXPECT_EQ(Statuses(0)[0], TS::Correct);
    EXPECT_EQ(Statuses(0)[4], TS::CurrentRow);
    RunSeconds(0.5);
    EXPECT_EQ(Statuses(0), (std::vector<TS>{TS::Correct, TS::Wrong, TS::WrongPlace, TS::Wrong, TS::Correct}));
    // The flip works on the tile's scale, which must be back at full size when it ends.
    EXPECT_NEAR(Cell(0, 4).transform().localScale().x, 1.0f, 1e-5f);
}

// Letters are matched without regard to case. The typed c, r, A and e agree with the answer, while
// n stands against Z in cell 3, so that cell alone stays CurrentRow.
TEST_F(BoardSceneTest, CellsAreColouredWhateverTheCaseTheirLetterWasTyped) {
    handler->PrepareBoard(5, 6, nullptr);
    Type(u"crAne");
    // The level core's result is upper case; a cell showing another letter keeps its state.
    bus->Fire(board::AnswerUpdateSignal{
        Answer(u"CRAZE", {TS::Correct, TS::Wrong, TS::WrongPlace, TS::Wrong, TS::Correct}), true, false, 0});
    RunSeconds(0.6);
    EXPECT_EQ(Statuses(0),
              (std::vector<TS>{TS::Correct, TS::Wrong, TS::WrongPlace, TS::CurrentRow, TS::Correct}));
}

// With both flags false no further row opens: the current row stays 0 and row 1 gets no Selected
// cell. The 0.6 s wait covers the last cell's change at 0.3 s.
TEST_F(BoardSceneTest, TheWinningGuessFlipsItsRowAndTheBoardStays) {
    handler->PrepareBoard(5, 6, nullptr);
    Type(u"CRANE");
    bus->Fire(board::AnswerUpdateSignal{Answer(u"CRANE", std::vector<TS>(5, TS::Correct)), false, false, 0});
    RunSeconds(0.6);
    EXPECT_EQ(handler->CurrentRow(), 0);
    EXPECT_EQ(Statuses(0), std::vector<TS>(5, TS::Correct));
    EXPECT_EQ(Statuses(1)[0], TS::None);
}

// The states are read before any time has passed, so restored rows must be set directly and not
// through the flip. Two saved rows take indices 0 and 1, which leaves row 2 current.
TEST_F(BoardSceneTest, SavedRowsAreShownAtOnce) {
    const auto saved = SavedRows(2);
    handler->PrepareBoard(5, 6, &saved);
    EXPECT_EQ(handler->CurrentRow(), 2);
    EXPECT_EQ(Letters(0), u"CRANE");
    EXPECT_EQ(Statuses(1), (std::vector<TS>{TS::Wrong, TS::WrongPlace, TS::Wrong, TS::Wrong, TS::Correct}));
    EXPECT_EQ(Statuses(2)[0], TS::Selected);
    RunSeconds(0.5);
    // Six rows fit without scrolling, so the board must not have moved.
    EXPECT_FLOAT_EQ(handler->Scroller()->transform().position().y, 0.0f);
}

// Six saved rows make index 6, the seventh row, the current one. That row lies one row height past
// the six that fit, so the border is h and the board moves there by itself.
TEST_F(BoardSceneTest, SixSavedRowsOfASevenRowBoardScrollToTheBottom) {
    const auto saved = SavedRows(6);
    handler->PrepareBoard(5, 7, &saved);
    auto* scroller = handler->Scroller();
    const float h = handler->BoardRows()[0]->Height();
    EXPECT_NEAR(scroller->MaxBorder(), h, 1e-5f);
    RunSeconds(0.3);
    EXPECT_NEAR(scroller->transform().position().y, scroller->MaxBorder(), 1e-3f);
    EXPECT_EQ(Statuses(6)[0], TS::Selected);
}

// Follows a lost game through a second chance: the last answer arrives without moving on, the
// player accepts, a seventh row is added, and the same answer sent again moves the board to it.
TEST_F(BoardSceneTest, ASecondChanceAddsARowAndTheRepeatedAnswerMovesToIt) {
    const auto saved = SavedRows(5);
    handler->PrepareBoard(5, 6, &saved);
    Type(u"CRANE");
    const auto last =
        Answer(u"CRANE", std::vector<TS>{TS::Wrong, TS::Wrong, TS::Wrong, TS::Wrong, TS::Correct});
    // Row 5 is the last of six. The first flag is false, so the board stays on it, and the second
    // marks that another chance may follow.
    bus->Fire(board::AnswerUpdateSignal{last, false, true, 5});
    RunSeconds(0.6);
    bus->Fire(board::SecondChanceButtonClickSignal{true});
    // IsReady tells when the added row can be used. It is still false 0.2 s after the chance is
    // granted and must be true by 0.35 s, so the answer is not repeated before then.
    EXPECT_FALSE(handler->IsReady());
    RunSeconds(0.2);
    EXPECT_FALSE(handler->IsReady());
    RunSeconds(0.15);
    ASSERT_TRUE(handler->IsReady());
    ASSERT_EQ(handler->BoardRows().size(), 7u);
    auto* scroller = handler->Scroller();
    EXPECT_NEAR(scroller->transform().position().y, scroller->MaxBorder(), 1e-3f);
    // The new row's cells come up one after another.
    RunFrames(2);
    EXPECT_TRUE(Cell(6, 0).gameObject().activeSelf());
    EXPECT_FALSE(Cell(6, 4).gameObject().activeSelf());
    RunSeconds(0.5);
    EXPECT_TRUE(Cell(6, 4).gameObject().activeSelf());

    // The answer still names row 5, the row it scored, although the board now has seven. With the
    // first flag true it moves on to row 6 and ends the second chance.
    bus->Fire(board::AnswerUpdateSignal{last, true, false, 5});
    EXPECT_EQ(handler->CurrentRow(), 6);
    RunSeconds(0.6);
    // Repeating the answer must leave the scored row with the same result.
    EXPECT_EQ(Statuses(5), std::vector<TS>({TS::Wrong, TS::Wrong, TS::Wrong, TS::Wrong, TS::Correct}));
    EXPECT_EQ(Statuses(6)[0], TS::Selected);
    EXPECT_FALSE(handler->IsSecondChance());
}

// A full second is well past the 0.35 s a granted chance needs, so neither the row count nor
// IsReady is merely late.
TEST_F(BoardSceneTest, ADeclinedSecondChanceChangesNothing) {
    handler->PrepareBoard(5, 6, nullptr);
    bus->Fire(board::SecondChanceButtonClickSignal{false});
    RunSeconds(1);
    EXPECT_FALSE(handler->IsReady());
    EXPECT_EQ(handler->BoardRows().size(), 6u);
}

// Enter empties the recorder, and an answer with the first flag false leaves no row open. The
// later P, L and delete must then change neither the board nor the recorder.
TEST_F(BoardSceneTest, AnAnsweredRowThatEndsTheLevelKeepsItsLetters) {
    handler->PrepareBoard(5, 6, nullptr);
    Type(u"CRANE");
    bus->Fire(board::EnterButtonClickSignal{board::EnterTileStatus::Available});
    bus->Fire(board::AnswerUpdateSignal{Answer(u"CRANE", std::vector<TS>(5, TS::Correct)), false, false, 0});
    RunSeconds(0.6);
    // Keys pressed before the keyboard closes type nowhere: the row on screen is the row recorded.
    Type(u"PL");
    bus->Fire(board::DeleteButtonClickSignal{});
    EXPECT_EQ(Letters(0), u"CRANE");
    EXPECT_EQ(Statuses(0), std::vector<TS>(5, TS::Correct));
    EXPECT_TRUE(recorder->CurrentInput().empty());
}

// The whole row is redrawn, not just the cell of the new key: S lands in cell 0, cell 1 becomes
// Selected, and the old R, A, N and E are gone.
TEST_F(BoardSceneTest, TheCurrentRowShowsWhatTheRecorderHolds) {
    handler->PrepareBoard(5, 6, nullptr);
    // An entered word the level did not take leaves its letters; the next key redraws the row from
    // the recorder, which has started again.
    Type(u"CRANE");
    bus->Fire(board::EnterButtonClickSignal{board::EnterTileStatus::Available});
    Type(u"S");
    EXPECT_EQ(Letters(0), u"S");
    EXPECT_EQ(Statuses(0), (std::vector<TS>{TS::CurrentRow, TS::Selected, TS::None, TS::None, TS::None}));
}

// Uses a scroller on its own, with no rows or container, so its borders come only from what each
// test sets.
class ScrollerSceneTest : public testsupport::SceneFixture {
protected:
    ScrollerSceneTest() {
        auto& object = engine::GameObject::Create("Board");
        scroller = &object.AddComponent<board::BoardScrollController>();
    }
    board::BoardScrollController* scroller;
};

// The border adds up over calls and is not worked out afresh from the row count: two calls with 7
// rows of 1.2 give 2.4. Call SetBorder once for each row added.
TEST_F(ScrollerSceneTest, BordersGrowWithRowsBeyondSix) {
    scroller->SetBorder(6, 1.2f);
    EXPECT_FLOAT_EQ(scroller->MaxBorder(), 0.0f);
    scroller->SetBorder(7, 1.2f);
    EXPECT_FLOAT_EQ(scroller->MaxBorder(), 1.2f);
    scroller->SetBorder(7, 1.2f);
    EXPECT_FLOAT_EQ(scroller->MaxBorder(), 2.4f);
    EXPECT_FLOAT_EQ(scroller->MinBorder(), 0.0f);
}

// A gap of 0.005 counts as being at the bottom and starts no tween, while a gap of 0.02 does. The
// exact threshold lies between the two and is not fixed here.
TEST_F(ScrollerSceneTest, MovingToTheBottomSkipsWhenAlreadyThere) {
    scroller->SetMaxBorder(1.0f);
    scroller->transform().setPosition({0, 0.995f, 0});
    scroller->MoveToBottomMethod(0.2f);
    EXPECT_FALSE(engine::Tween::IsTweening(engine::TweenId(scroller)));
    scroller->transform().setPosition({0, 0.98f, 0});
    scroller->MoveToBottomMethod(0.2f);
    EXPECT_TRUE(engine::Tween::IsTweening(engine::TweenId(scroller)));
    RunSeconds(0.25);
    EXPECT_NEAR(scroller->transform().position().y, 1.0f, 1e-4f);
}

// The distance left shrinks by a quarter each frame: 1.0 becomes 0.75, then 0.5625. It works the
// same from below, where -0.5 becomes -0.375.
TEST_F(ScrollerSceneTest, AReleasedBoardSpringsBackFromBeyondItsBorder) {
    RunFrames(1);
    scroller->SetSensitivity(0.3f);
    scroller->transform().setLocalPosition({0, 1.0f, 0});
    RunFrames(1);
    // 15 x 1/60 of the way back per frame.
    EXPECT_NEAR(scroller->transform().localPosition().y, 0.75f, 1e-4f);
    // The lowered sensitivity is back to 1 after a single frame with the board released.
    EXPECT_FLOAT_EQ(scroller->Sensitivity(), 1.0f);
    RunSeconds(2);
    EXPECT_NEAR(scroller->transform().localPosition().y, 0.0f, 1e-3f);
    scroller->transform().setLocalPosition({0, -0.5f, 0});
    RunFrames(1);
    EXPECT_NEAR(scroller->transform().localPosition().y, -0.375f, 1e-4f);
}

} // namespace
