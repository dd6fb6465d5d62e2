/*
 * Tests the row that shows the target word and uncovers it letter by letter. Start sets the word,
 * then disclosures, hints and wrong-place answers change the row, which reports back through
 * signals on the bus. Two letter lists are followed side by side: the letters not yet disclosed,
 * and a smaller pool that wrong places also shrink and that is refilled when it runs empty. Most
 * tests use the row without a scene, while the reveal and the star pieces need a canvas and
 * running frames.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/BoardSignals.h"
#include "board/TargetWordDemonstrator.h"
#include "core/di/DiContainer.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/SceneFixture.h"

namespace board {
namespace {

using level::TileDefinition;
using level::TileStatus;

class TargetRowTest : public testsupport::SceneFixture {
protected:
    // The signals are declared and subscribed to before the row gets the bus, so nothing it sends
    // is missed.
    TargetRowTest() {
        bus->DeclareSignal<AnswerUpdateSignal>().OptionalSubscriber();
        bus->DeclareSignal<LetterDisclosed>().OptionalSubscriber();
        bus->DeclareSignal<TWDCompletedSignal>().OptionalSubscriber();
        bus->Subscribe<LetterDisclosed>(
               [this](const LetterDisclosed& s) { disclosed.push_back(s.tileDefinition); })
            .Forget();
        bus->Subscribe<TWDCompletedSignal>([this] { ++completed; }).Forget();
        row = std::make_shared<TargetWordDemonstrator>(bus);
    }
    // The cells are prepared for the word's length first, so SetLetters has one cell per letter to
    // fill.
    void Start(const std::u16string& word) {
        row->PrepareShowCase(static_cast<std::int32_t>(word.size()));
        row->SetLetters(word);
    }
    // Every definition carries index 0, so the tests count on the pool being reduced by letter and
    // not by position.
    void WrongPlace(std::vector<char16_t> letters) {
        std::vector<TileDefinition> defs;
        for (auto c : letters)
            defs.push_back({c, TileStatus::WrongPlace, 0});
        bus->Fire(AnswerUpdateSignal{defs, true, false, 0});
    }

    std::shared_ptr<core::SignalBus> bus = std::make_shared<core::SignalBus>();
    std::shared_ptr<TargetWordDemonstrator> row;
    std::vector<TileDefinition> disclosed;
    int completed = 0;
};

TEST_F(TargetRowTest, DisclosuresAndWrongPlacesShrinkTheListsAsTheyShould) {
    Start(u"SHEEP");
    row->DiscloseLetter(0, u'S', true);
    row->DiscloseLetter(4, u'P', true);
    EXPECT_EQ(row->TargetWordLetters(), u"HEE");
    WrongPlace({u'E'});
    // One wrong-place E takes one E out of the pool and leaves the other, so HEE becomes HE. The
    // list of undisclosed letters stays at HEE, as nothing was disclosed.
    EXPECT_EQ(row->OrientedTargetWordLetters(), u"HE");
    EXPECT_EQ(row->TargetWordLetters(), u"HEE");
    ASSERT_EQ(disclosed.size(), 2u);
    EXPECT_EQ(disclosed[1], (TileDefinition{u'P', TileStatus::Correct, 4}));
    // A second disclosure of a position does nothing.
    row->DiscloseLetter(0, u'S', true);
    EXPECT_EQ(disclosed.size(), 2u);
    EXPECT_EQ(row->TargetWordLetters(), u"HEE");
}

TEST_F(TargetRowTest, AnEmptyHintPoolIsRefilledFromTheRemainingLetters) {
    Start(u"ABC");
    WrongPlace({u'A', u'B'});
    EXPECT_EQ(row->OrientedTargetWordLetters(), u"C");
    // C was the last letter in the pool, so disclosing it empties the pool. The refill uses what
    // is still undisclosed, which brings back A and B although they had been removed as wrong
    // places.
    row->DiscloseLetter(2, u'C', true);
    EXPECT_EQ(row->OrientedTargetWordLetters(), u"AB");
    WrongPlace({u'A'});
    EXPECT_EQ(row->OrientedTargetWordLetters(), u"B");
    EXPECT_EQ(row->TargetWordLetters(), u"AB");
    // A pool emptied by wrong places alone is refilled at once.
    WrongPlace({u'B'});
    EXPECT_EQ(row->OrientedTargetWordLetters(), u"AB");
}

TEST_F(TargetRowTest, TheLastDisclosureAnnouncesCompletionOnTheNextFrameOnce) {
    Start(u"AB");
    row->DiscloseLetter(0, u'A', true);
    row->DiscloseLetter(1, u'B', true);
    // IsCompleted is true at once, but the signal waits for a frame, so listeners hear of it after
    // the disclosing call has returned.
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(row->IsCompleted());
    RunFrames(1);
    EXPECT_EQ(completed, 1);
    RunFrames(5);
    EXPECT_EQ(completed, 1);
}

TEST_F(TargetRowTest, TheLostLevelRevealShowsTheMissedLettersAsWrong) {
    auto& canvas = engine::GameObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    auto& parent = engine::GameObject::Create("Top", canvas);
    parent.AddComponent<engine::RectTransform>().setSizeDelta({1080, 300});
    auto container = core::DiContainer::Create();
    container->Bind<TargetWordDemonstrator>().FromInstance(row);
    // The views are built and tied to the row before Start, so the word goes into cells that
    // already exist.
    BuildTargetWordRow(parent.transform(), *container);
    Start(u"CRANE");
    const auto cells = row->TwdTiles();
    ASSERT_EQ(cells.size(), 5u);
    // Hidden letters are stored, not shown.
    EXPECT_EQ(cells[1]->Character(), u'R');
    EXPECT_FALSE(cells[1]->text->gameObject().activeSelf());
    row->DiscloseLetter(0, u'C', true);
    EXPECT_TRUE(cells[0]->text->gameObject().activeSelf());
    EXPECT_EQ(cells[0]->text->text(), "C");

    // Acts on the cells still hidden: R, A, N and E turn Wrong and become visible, while the
    // disclosed C keeps Correct. It also completes the row, though no further letter was
    // disclosed.
    row->SetTwdTiles();
    for (std::size_t i = 1; i < cells.size(); ++i) {
        EXPECT_EQ(cells[i]->GetTileStatus(), TileStatus::Wrong);
        EXPECT_TRUE(cells[i]->text->gameObject().activeSelf());
        for (const auto& d : cells[i]->tileStatusDetailList)
            EXPECT_EQ(d.image->activeSelf(), d.status == TileStatus::Wrong);
    }
    EXPECT_EQ(cells[0]->GetTileStatus(), TileStatus::Correct);
    EXPECT_EQ(completed, 0);
    RunFrames(2);
    EXPECT_EQ(completed, 1);

    // The success animation runs on the cells and ends.
    auto tween = row->DoSuccessTween();
    // The limit of 120 frames makes an animation that never ends fail the check below instead of
    // hanging the run.
    for (int i = 0; i < 120 && !tween.IsCompleted(); ++i)
        RunFrames(1);
    EXPECT_TRUE(tween.IsCompletedSuccessfully());
}

TEST_F(TargetRowTest, NoSubBoardCellWhenEveryCellIsDisclosedOrStarred) {
    Start(u"AB");
    row->DiscloseLetter(0, u'A', false);
    auto data = row->GetSubBoardButtonData();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->index, 1);
    row->DiscloseLetter(1, u'B', false);
    // Both cells are now disclosed, so there is no index to offer and the result is empty.
    EXPECT_FALSE(row->GetSubBoardButtonData());
}

TEST_F(TargetRowTest, AHintDisclosesTheFirstHiddenCellOfItsLetterWithoutTouchingTheLists) {
    Start(u"EVE");
    row->DiscloseLetterByHint(u'E');
    ASSERT_EQ(disclosed.size(), 1u);
    EXPECT_EQ(disclosed[0], (TileDefinition{u'E', TileStatus::Correct, 0}));
    row->DiscloseLetterByHint(u'E');
    // The first E is already open and V does not match, so the second hint skips index 1 and lands
    // on 2.
    EXPECT_EQ(disclosed[1].index, 2);
    EXPECT_EQ(row->TargetWordLetters(), u"EVE");
    // No hidden E is left: a late letter discloses nothing and sends nothing.
    row->DiscloseLetterByHint(u'E');
    row->DiscloseLetterByHint(u'X');
    EXPECT_EQ(disclosed.size(), 2u);
    EXPECT_EQ(row->Cells()[1].status, TileStatus::None);
}

TEST_F(TargetRowTest, AStarPieceFliesRightForTheFirstHalfOfTheDropsThenFallsAndGoes) {
    auto& canvas = engine::GameObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    // Builds a piece with a child image and drops it right away, so the throw direction can be
    // read as soon as this returns.
    auto drop = [&](int index, int count) -> StarDropPieceView& {
        auto& piece = engine::GameObject::Create("Piece", canvas);
        piece.AddComponent<engine::RectTransform>();
        auto& view = piece.AddComponent<StarDropPieceView>();
        auto& imageObject = engine::GameObject::Create("Image", piece);
        imageObject.AddComponent<engine::RectTransform>().setSizeDelta({40, 40});
        view.image = &imageObject.AddComponent<engine::Image>();
        view.Drop(index, count, nullptr);
        return view;
    };
    // (1 + 1) / 4 = 0.5 is below 0.51.
    auto& right = drop(1, 4);
    EXPECT_GT(right.ThrowDirection().x, 0.0f);
    EXPECT_GT(right.ThrowDirection().y, 0.0f);
    // (2 + 1) / 4 = 0.75 is above 0.51, so this piece goes left.
    auto& left = drop(2, 4);
    EXPECT_LT(left.ThrowDirection().x, 0.0f);
    // The piece removes itself when it has fallen, so the loop watches it through a reference that
    // turns false then. The plain reference must not be used after that.
    engine::ObjectRef<StarDropPieceView> piece = &right;
    for (int i = 0; i < 600 && piece; ++i)
        RunFrames(1);
    EXPECT_FALSE(piece);
}

} // namespace
} // namespace board
