// The stars of a level on the target-word row: recreated on resume as they stood, knocked apart by
// wrong letters in their column, collected by the right one (then they fly, and the level end waits
// for them), hidden while the target booster acts.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/BoardSignals.h"
#include "board/TargetWordDemonstrator.h"
#include "core/di/DiContainer.h"
#include "core/signals/SignalBus.h"
#include "economy/chests/ChestService.h"
#include "engine/scene/GameObject.h"
#include "foundation/data/DataService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "store/chests/StarChestInGameTarget.h"
#include "store/chests/StarChestScene.h"
#include "store/chests/StarChestSubBoardButton.h"
#include "store/chests/StarChestSubBoardHandler.h"
#include "store/chests/StarFlowHandler.h"
#include "support/SceneFixture.h"

namespace {

using level::CollectionItemDetails;
using level::TileDefinition;
using level::TileStatus;

// Builds a five-column target row for the word CLASS with the star handler on top of it. Tests
// hand saved stars to Restore, then drive the handler through signals on the bus, as the board
// would.
class StarChestTest : public testsupport::SceneFixture {
protected:
    StarChestTest() {
        // The plus sign turns each lambda into a plain function pointer, which gives the braced
        // list a single element type to loop over. The signals are declared before the row and the
        // handler receive the bus.
        for (auto declare : {+[](core::SignalBus& b) { b.DeclareSignal<board::AnswerUpdateSignal>().OptionalSubscriber(); },
                             +[](core::SignalBus& b) { b.DeclareSignal<board::LetterDisclosed>().OptionalSubscriber(); },
                             +[](core::SignalBus& b) { b.DeclareSignal<board::TWDCompletedSignal>().OptionalSubscriber(); },
                             +[](core::SignalBus& b) { b.DeclareSignal<board::BoosterActivatedSignal>().OptionalSubscriber(); },
                             +[](core::SignalBus& b) { b.DeclareSignal<board::BoosterCompletedSignal>().OptionalSubscriber(); }})
            declare(*bus);
        row = std::make_shared<board::TargetWordDemonstrator>(bus);
        auto& canvasObject = engine::GameObject::Create("Canvas");
        canvasObject.AddComponent<engine::Canvas>();
        canvasObject.AddComponent<engine::RectTransform>().setSizeDelta({1080, 1920});
        auto& top = engine::MakeUiElement("Top", canvasObject.transform(), {0, 800}, {1080, 300});
        // Row and bus are bound before BuildTargetWordRow, which is handed this container to build
        // the row's parts.
        container->Bind<board::TargetWordDemonstrator>().FromInstance(row);
        container->Bind<core::SignalBus>().FromInstance(bus);
        board::BuildTargetWordRow(top, *container);
        // The columns are prepared first, then filled: five of them for the five letters of CLASS,
        // with indices 0 to 4.
        row->PrepareShowCase(5);
        row->SetLetters(u"CLASS");
        handler = std::make_shared<store::StarChestSubBoardHandler>(row, bus, nullptr, nullptr);
        container->Bind<store::StarChestSubBoardHandler>().FromInstance(handler);
        store::BuildStarChestParts(canvasObject.transform(), container);
        RunFrames(2);
    }
    // A guess scored against CLASS: the letters in place are Correct, the others Wrong.
    void Guess(const std::u16string& word) {
        std::vector<TileDefinition> defs;
        const std::u16string target = u"CLASS";
        for (int i = 0; i < 5; ++i)
            defs.push_back({word[i], word[i] == target[i] ? TileStatus::Correct : TileStatus::Wrong, i});
        bus->Fire(board::AnswerUpdateSignal{defs, true, false, 0});
        RunFrames(1);
    }

    std::shared_ptr<core::SignalBus> bus = std::make_shared<core::SignalBus>();
    std::shared_ptr<core::DiContainer> container = core::DiContainer::Create();
    std::shared_ptr<board::TargetWordDemonstrator> row;
    std::shared_ptr<store::StarChestSubBoardHandler> handler;
};

TEST_F(StarChestTest, AResumedLevelShowsTheStarsStillStandingWithTheirHits) {
    // The fields are, in order, the hits taken, the pieces of the star, whether it is finished,
    // and its column. {2, 4, false, 4} is a star of four pieces on the last column with two hits.
    std::vector<CollectionItemDetails> saved{
        {2, 4, false, 4}, // hit twice
        {4, 4, true, 1},  // broken or collected
        {0, 4, false, 0}, // on a column already shown as correct
    };
    // Has to come before Restore, which looks at the row as it stands: with C already shown, the
    // star saved on column 0 is not built again.
    row->DiscloseLetter(0, u'C', false);
    handler->Restore(saved);
    const auto stars = handler->ActiveStars();
    // Of three saved stars one remains. The assertion stops the test here, since the lines below
    // index the first star.
    ASSERT_EQ(stars.size(), 1u);
    EXPECT_EQ(stars[0]->Tile()->Index(), 4);
    EXPECT_TRUE(stars[0]->Tile()->HasStar());
    EXPECT_EQ(stars[0]->ItemDetails()->currentCount, 2);
}

TEST_F(StarChestTest, FourWrongLettersBreakAStarOfFourPiecesWithoutAPoint) {
    std::vector<CollectionItemDetails> saved{{0, 4, false, 4}};
    // The handler goes on writing to these entries as guesses come in, which is how the test reads
    // its results. The vector must stay alive and in place while guesses are scored.
    handler->Restore(saved);
    Guess(u"CRANE"); // E where S belongs
    EXPECT_EQ(saved[0].currentCount, 1);
    EXPECT_EQ(handler->ActiveStars().size(), 1u);
    // Each of these ends in T where S belongs, so the count goes from 1 to 4 and reaches the
    // star's four pieces. A broken star is marked collected in the saved entry as well; only the
    // absence of a flight tells the two apart.
    for (const auto* guess : {u"MOUNT", u"BLUNT", u"PRINT"}) Guess(guess);
    EXPECT_EQ(saved[0].currentCount, 4);
    EXPECT_TRUE(saved[0].isCollected);
    EXPECT_TRUE(handler->ActiveStars().empty());
    EXPECT_EQ(handler->FlyingStarCount(), 0u) << "a broken star flies nowhere";
    EXPECT_FALSE(row->GetSubBoardTile(4)->HasStar());
}

TEST_F(StarChestTest, TheRightLetterInTheColumnCollectsTheStar) {
    std::vector<CollectionItemDetails> saved{{1, 4, false, 4}};
    handler->Restore(saved);
    // BRASS has its last S in place, so the star on column 4 is collected at once, although it had
    // taken just one of its four hits.
    Guess(u"BRASS");
    EXPECT_TRUE(handler->ActiveStars().empty());
    EXPECT_EQ(handler->FlyingStarCount(), 1u);
    RunSeconds(5);
    EXPECT_EQ(handler->FlyingStarCount(), 0u) << "the star has reached the chest";
    EXPECT_TRUE(saved[0].isCollected);
}

TEST_F(StarChestTest, TheLevelEndWaitsForAStarInFlightButRemovesTheStandingOnes) {
    // Two whole stars: the first entry stands on column 4, the second on column 2.
    std::vector<CollectionItemDetails> saved{{0, 4, false, 4}, {0, 4, false, 2}};
    handler->Restore(saved);
    // Counted from 0, the A at index 2 matches and collects the second entry's star, while P
    // against S at index 4 gives the first entry its one hit.
    Guess(u"CLASP"); // S on column 3: that star is collected; P knocks a piece off the last
    ASSERT_EQ(handler->FlyingStarCount(), 1u);
    bool reached = false;
    // Registered while a star is in flight, so the callback is held back until that star arrives.
    // The standing star does not hold it up.
    handler->WaitUntilStarsReached([&reached] { reached = true; });
    handler->RemoveUnfoundStars();
    EXPECT_TRUE(handler->ActiveStars().empty());
    RunFrames(2);
    EXPECT_FALSE(reached) << "the collected star is still flying";
    RunSeconds(5);
    EXPECT_TRUE(reached);
    EXPECT_TRUE(saved[1].isCollected) << "the collected star dropped its remaining pieces";
    EXPECT_EQ(saved[1].currentCount, 4);
    // Taking a standing star away at the level end is not a hit: its entry keeps the single one
    // from CLASP.
    EXPECT_EQ(saved[0].currentCount, 1);
}

TEST_F(StarChestTest, TheTargetBoosterHidesTheStarsWhileItActs) {
    std::vector<CollectionItemDetails> saved{{0, 4, false, 2}};
    handler->Restore(saved);
    auto* star = handler->ActiveStars().at(0);
    // Another booster first, to show that the handler looks at the booster type and does not hide
    // the stars for every activation.
    bus->Fire(board::BoosterActivatedSignal{board::BoosterType::Hammer, nullptr});
    EXPECT_TRUE(star->visual->gameObject().activeSelf());
    bus->Fire(board::BoosterActivatedSignal{board::BoosterType::Target, nullptr});
    EXPECT_FALSE(star->visual->gameObject().activeSelf());
    // Completion of the same booster brings the visual back. The star object is kept throughout,
    // so the pointer taken above still serves.
    bus->Fire(board::BoosterCompletedSignal{board::BoosterType::Target, nullptr});
    EXPECT_TRUE(star->visual->gameObject().activeSelf());
}

} // namespace
