// The season reward flies to the gem counter for show only: the stored balance, the cloud and
// analytics stay as they were, the counter drops the reward and the pieces bring it back.
#include <gtest/gtest.h>

#include "app/SeasonRewardFlight.h"
#include "economy/EconomyRig.h"
#include "engine/ui/UiBuild.h"

namespace {

using economytest::CurrencyID;

class SeasonRewardFlightTest : public economytest::EconomyRig {
protected:
    // The balance of 40 is the fixed point of both tests: the counter may show less during a
    // flight, but the stored value must stay 40.
    SeasonRewardFlightTest() { Currency(CurrencyID::GemID).SetInitialValue(40); }
    engine::Transform& PrizeIcon() {
        return engine::MakeUiElement("PrizeIcon", canvas->transform(), {0, -300}, {60, 60});
    }
    app::GemSeasonRewardFlight flight{container};
};

TEST_F(SeasonRewardFlightTest, FiftyPiecesAtMostBringTheRewardToTheCounterWithoutTouchingTheBalance) {
    struct Case {
        int reward;
        std::size_t pieces;
    };
    // Pieces are capped at 50, which 300 reaches; a reward of 6 flies as 4 pieces and a reward of
    // 1 as a single one.
    for (const Case c : {Case{300, 50}, Case{6, 4}, Case{1, 1}}) {
        SCOPED_TRACE(c.reward);
        auto& counter = Counter(CurrencyID::GemID);
        bool arrived = false;
        ASSERT_TRUE(flight.FlyReward(c.reward, PrizeIcon(), [&arrived] { arrived = true; }));
        EXPECT_EQ(flow->PiecesInFlight(), c.pieces);
        // The counter drops by the whole reward at once, below zero if need be: with 300 it shows
        // 40 - 300 = -260 until the pieces land.
        EXPECT_EQ(counter.ShownCurrency(), 40 - c.reward);
        RunSeconds(4);
        EXPECT_TRUE(arrived);
        EXPECT_EQ(counter.ShownCurrency(), 40);
        EXPECT_EQ(Currency(CurrencyID::GemID).Currency(), 40);
        // The old counter is destroyed and a frame run before the next case asks for one, so no
        // case inherits the last one's display.
        engine::Object::Destroy(counter.gameObject());
        RunFrames(1);
    }
    EXPECT_TRUE(EconomyEvents().empty());
    EXPECT_TRUE(users->increments.empty());
}

TEST_F(SeasonRewardFlightTest, NothingFliesWithoutACounterOnScreenOrWithoutAReward) {
    bool arrived = false;
    EXPECT_FALSE(flight.FlyReward(300, PrizeIcon(), [&arrived] { arrived = true; }));
    // With a counter now on screen, the zero reward is the only reason left for the refusal below.
    Counter(CurrencyID::GemID);
    EXPECT_FALSE(flight.FlyReward(0, PrizeIcon(), [&arrived] { arrived = true; }));
    EXPECT_EQ(flow->PiecesInFlight(), 0u);
    RunSeconds(1);
    EXPECT_FALSE(arrived);
    EXPECT_EQ(Currency(CurrencyID::GemID).Currency(), 40);
}

} // namespace
