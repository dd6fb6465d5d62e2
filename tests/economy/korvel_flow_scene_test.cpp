// Currency pieces fly from where a reward came from to the top counter of their currency, out of the
// currency's pool and back into it, adding their values to the counter as they land.
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "EconomyRig.h"
#include "engine/haptics/Haptics.h"
#include "engine/text/Text.h"
#include "engine/ui/DrawOrder.h"
#include "engine/ui/UiBuild.h"
#include "ui/popups/PopupService.h"
#include "engine/ui/Image.h"
#include "ui/audio/SoundComponent.h"

namespace {

using economytest::CurrencyID;

// Launches flows of currency pieces and watches them from spawn to landing. A flow starts either
// from a currency, which also stores the amount, or directly from a counter, which only moves
// pieces. The fixture registers the two sounds the flow plays and records the value of each
// arrival, and Run steps frame by frame to collect the voices that play. Pieces come from a pool
// per currency and must be back in it before the next flow can reuse them.
class FlowTest : public economytest::EconomyRig {
protected:
    FlowTest() {
        for (const char* name : {"KorvelSpawn", "KorvelReach"}) {
            auto& go = engine::GameObject::Create(name);
            // The object stays inactive while it is set up, so the sound component first becomes
            // active with its name, clip and service in place.
            go.SetActive(false);
            go.AddComponent<engine::AudioSource>();
            auto& sound = go.AddComponent<ui::SoundComponent>();
            sound.soundName = name;
            sound.clips = {Clip(0.1, name)};
            sound.Construct(core::Optional<ui::SoundService>(sounds));
            go.SetActive(true);
        }
        // Values are kept in landing order. The target is ignored, so arrivals at whichever
        // counter all end up in one list.
        reachSubscription = flow->OnKorvelReach.Add([this](double value, engine::Transform*) { arrivals.push_back(value); });
    }

    // Runs frames and counts the plays of each sound (distinct voices).
    void Run(double seconds) {
        // Adding 0.5 rounds to the nearest frame. Without it 1.0 / 60 times 60 could fall just
        // below 1 and be cut to no frame at all.
        const auto frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) {
            RunFrames(1);
            // A voice is seen again in each frame it plays, so its id goes into a set and counts
            // once. Sampling must happen every frame, or a short sound could come and go unseen.
            for (const auto& voice : voices()) played[voice.clip->name()].insert(voice.id);
        }
    }
    // Counts the pieces under the flow that have launched, including those that have already
    // landed. Pieces still waiting for their launch are left out, though PiecesInFlight counts
    // them.
    std::size_t Started() const {
        std::size_t n = 0;
        for (auto* piece : flow->GetComponentsInChildren<economy::PoolableKorvelFlowPiece>())
            if (piece->hasStarted || piece->isReached) ++n;
        return n;
    }
    static std::string Shown(economy::CurrencyPanelHandler& counter) { return counter.currencyText->text(); }

    std::vector<double> arrivals;
    std::map<std::string, std::set<engine::AudioVoiceId>> played;
    // Declared after arrivals so that it is released first, and no arrival can be written to a
    // list that is already gone.
    core::Subscription reachSubscription;
};

TEST_F(FlowTest, TwentyFiveGemsFlyAsTwoPiecesThatTheCounterAddsAsTheyLand) {
    auto& counter = Counter(CurrencyID::GemID);
    auto& gems = Currency(CurrencyID::GemID);
    std::vector<std::string> shownAtCompletion;
    gems.AddCurrency(25, engine::Vector2{0, -600}, {}, [&] { shownAtCompletion.push_back(Shown(counter)); }, 0, false,
                     "sroptions");
    EXPECT_EQ(gems.Currency(), 25) << "stored before the pieces fly";
    EXPECT_EQ(Shown(counter), "0") << "the counter waits for the pieces";
    // No frame has run yet, so this counts pieces that still wait for their launch. 25 gems at 10
    // a piece make 2.
    EXPECT_EQ(flow->PiecesInFlight(), 2u);

    std::vector<std::string> seen{Shown(counter)};
    // The limit of 240 frames, four seconds, keeps a piece that never lands from hanging the test.
    for (int i = 0; i < 240 && flow->PiecesInFlight() > 0; ++i) {
        Run(1.0 / 60);
        if (seen.back() != Shown(counter)) seen.push_back(Shown(counter));
    }
    EXPECT_EQ(flow->PiecesInFlight(), 0u) << "every piece went back to its pool";
    // 25 over two pieces is 12 each with 1 left over, which goes to the first. A multiset is
    // compared because the landing order is not fixed.
    EXPECT_EQ(std::multiset<double>(arrivals.begin(), arrivals.end()), (std::multiset<double>{13, 12}));
    // Just three texts: 0, the first piece's value and 25. A landing writes its value at once; a
    // count up would have shown numbers in between.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen.back(), "25");
    EXPECT_TRUE(seen[1] == "13" || seen[1] == "12") << seen[1];
    // The completion runs on the last arrival, before that piece's value reaches the counter.
    EXPECT_EQ(shownAtCompletion, (std::vector<std::string>{seen[1]}));
    EXPECT_EQ(played["KorvelSpawn"].size(), 2u);
    EXPECT_EQ(played["KorvelReach"].size(), 2u);
    EXPECT_EQ(engine::haptics::Haptics::DeliveredPresets().size(), 4u) << "a pulse at each launch and arrival";

    // The next flow takes the same two pieces again.
    auto factory = container->Resolve<economy::PoolableKorvelFlowPiece::Factory>(CurrencyID::GemID);
    // Neither piece is given back between the two calls, so the pool has to hand out two different
    // ones.
    std::set<const void*> pieces;
    for (int i = 0; i < 2; ++i) pieces.insert(factory->Create().get());
    EXPECT_EQ(pieces.size(), 2u);
}

TEST_F(FlowTest, AFlowShareGivesTheRemainderToTheFirstPieces) {
    auto& counter = Counter(CurrencyID::HintID);
    // Called on the counter itself, so no balance changes. 7 over 3 pieces is 2 each with 1 left
    // over, giving 3, 2 and 2.
    counter.OnCurrencyUpdateKorvelFlow(7, engine::Vector2{0, -600}, {}, 3);
    Run(4);
    EXPECT_EQ(arrivals.size(), 3u);
    EXPECT_EQ(std::multiset<double>(arrivals.begin(), arrivals.end()), (std::multiset<double>{3, 2, 2}));
}

TEST_F(FlowTest, LaunchesSpreadOverAtMostASecondAndAtMostAQuarterApart) {
    struct Case {
        std::uint32_t pieces;
        double at;
        std::size_t started;
    };
    // Ten pieces: 0.1 s apart (1 / 10 is below 0.25); two: 0.25 s apart.
    const Case cases[] = {{10, 0.35, 4}, {10, 0.95, 10}, {2, 0.2, 1}, {2, 0.3, 2}};
    auto& counter = Counter(CurrencyID::GemID);
    for (const auto& c : cases) {
        counter.OnCurrencyUpdateKorvelFlow(c.pieces * 10, engine::Vector2{0, -600}, {}, c.pieces);
        RunSeconds(c.at);
        EXPECT_EQ(Started(), c.started) << c.pieces << " pieces at " << c.at << " s";
        // Lets the flow finish so that its pieces are not counted as started in the next case.
        Run(4);
        ASSERT_EQ(flow->PiecesInFlight(), 0u);
    }
}

TEST_F(FlowTest, AFakeFlowDropsTheCounterFirstAndThePiecesBringItBack) {
    auto& counter = Counter(CurrencyID::GemID);
    auto& gems = Currency(CurrencyID::GemID);
    gems.AddCurrency(100); // granted silently elsewhere
    EXPECT_EQ(Shown(counter), "100");
    // The sixth argument makes the flow fake. The counter gives up the 100 it already shows, and
    // the landing pieces add it again, so the text ends level with the balance.
    gems.AddCurrency(100, engine::Vector2{0, -600}, {}, {}, 1, true);
    EXPECT_EQ(Shown(counter), "0");
    Run(4);
    EXPECT_EQ(Shown(counter), "100");
    EXPECT_EQ(gems.Currency(), 100) << "a fake flow stores nothing";
}

TEST_F(FlowTest, APieceThatBouncesHopsOffTheCounterAndIsTakenBack) {
    auto& counter = Counter(CurrencyID::GemID);
    auto settings = economy::DistortedMovementSettings::FlowDefaults();
    settings.shouldBounce = true;
    counter.OnCurrencyUpdateKorvelFlow(10, engine::Vector2{0, -600}, {}, 1, settings);
    Run(4);
    // Exactly one arrival: the hop after landing must not report the value a second time.
    EXPECT_EQ(arrivals, (std::vector<double>{10}));
    EXPECT_EQ(flow->PiecesInFlight(), 0u);
    EXPECT_EQ(pieceHolder->childCount(), 1) << "the piece waits under the pool's holder again";
}

TEST_F(FlowTest, PiecesLostWithTheirSceneLeaveThePoolAndTheNextFlowGetsNewOnes) {
    Counter(CurrencyID::GemID);
    Currency(CurrencyID::GemID).AddCurrency(20, engine::Vector2{0, -600});
    // Short enough that both pieces are still out when the scene goes, even though the second has
    // not launched yet.
    Run(0.1);
    ASSERT_EQ(flow->PiecesInFlight(), 2u);
    // The game scene goes while the pieces fly.
    engine::Object::Destroy(canvas->gameObject());
    RunFrames(2);
    auto factory = container->Resolve<economy::PoolableKorvelFlowPiece::Factory>(CurrencyID::GemID);
    // One more than the two lost pieces, so the pool can't pass by handing those back and has to
    // make new ones.
    for (int i = 0; i < 3; ++i) {
        auto piece = factory->Create();
        // An assertion, because the next line would otherwise reach into a destroyed object.
        ASSERT_FALSE(piece->IsDestroyed());
        EXPECT_TRUE(piece->gameObject().activeSelf());
    }
}

TEST_F(FlowTest, APieceFactoryThatMakesNothingLeavesTheFlowIncompleteWithALogLine) {
    auto& counter = Counter(CurrencyID::GemID);
    core::LogCapture log;
    bool completed = false;
    economy::PoolableKorvelFlowPiece::Factory empty; // bound nowhere: every piece fails
    flow->SpawnKorvelFlow(20, 2u, engine::Vector2{0, 0}, counter.currencyIcon->transform(), empty,
                          [&] { completed = true; });
    // Longer than the launches can take, so a completion that is merely late would be noticed.
    Run(3);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(log.Contains(core::LogSeverity::Error, "the flow will not complete"));
}

TEST_F(FlowTest, PiecesLeavingAPopupFlyOverItAndLetItsTapsThrough) {
    // A popup over the whole screen on the popups' own canvas, holding the counter the pieces fly to
    // (as the level end's cup counter is).
    auto& popupCanvasObject = engine::GameObject::Create("PopupCanvas");
    // Uses the sorting order real popups get, since the pieces have to be drawn above exactly
    // that.
    popupCanvasObject.AddComponent<engine::Canvas>().setSortingOrder(ui::PopupService::DefaultCanvasSortingOrder);
    auto& cover = engine::StretchToParent(engine::MakeUiElement("Popup", popupCanvasObject.transform(), {0, 0}, {0, 0}));
    auto& coverImage = cover.gameObject().AddComponent<engine::Image>();
    auto& counter = economy::MakeCurrencyPanel(cover, "CupCounter", CurrencyID::CupID, {0, 700});
    foundation::InjectTreeFrom(counter.gameObject(), *container);
    counter.Appear();
    RunFrames(2);

    Currency(CurrencyID::CupID).AddCurrency(30, engine::Vector2{0, -300}, {}, {}, 0, false, "level_end");
    // Long enough for a launch and short enough that pieces are still on their way, which the
    // checks below need.
    Run(0.3);
    ASSERT_GT(Started(), 0u);
    const auto order = engine::DrawOrder::Graphics();
    // The place in the draw list stands for depth: a graphic with a higher index is drawn later
    // and so lies on top.
    const auto at = [&](const engine::Graphic* g) { return std::find(order.begin(), order.end(), g) - order.begin(); };
    const auto popupAt = at(&coverImage);
    // A graphic that is not in the list gets the list's size as its index, so this proves the
    // popup was found before anything is compared with it.
    ASSERT_LT(popupAt, static_cast<std::ptrdiff_t>(order.size()));
    std::size_t flying = 0;
    for (auto* piece : flow->GetComponentsInChildren<economy::PoolableKorvelFlowPiece>()) {
        // Pieces that wait or have landed are skipped; the rule holds for those in flight.
        if (!piece->hasStarted || piece->isReached) continue;
        for (auto* image : piece->GetComponentsInChildren<engine::Image>()) {
            EXPECT_GT(at(image), popupAt) << "a piece in flight is drawn over the popup";
            EXPECT_FALSE(image->raycastTarget()) << "and takes no taps meant for it";
            ++flying;
        }
    }
    // Without this the loop could pass by finding no image to check.
    EXPECT_GT(flying, 0u);
    Run(4);
    EXPECT_EQ(flow->PiecesInFlight(), 0u);
}

} // namespace
