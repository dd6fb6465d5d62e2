// The currency options of the main scene's set, pressed and written through the panel's own calls
// over the real gem currency, its counter and the flying pieces.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "debug/game/DebugOptionsStandardSetupMainScene.h"
#include "debug/options/DebugOptionRegistry.h"
#include "economy/EconomyRig.h"

namespace {

using economytest::CurrencyID;

// The three leading services of the set are null; the gateway and the gem currency are what these
// options work with.
class DebugCurrencyOptionsTest : public economytest::EconomyRig {
protected:
    DebugCurrencyOptionsTest() {
        registry.Add(std::make_shared<debug::DebugOptionsStandardSetupMainScene>(
            nullptr, nullptr, nullptr, gateway, container->Resolve<economy::CurrencyScriptable>(CurrencyID::GemID)));
        // The tests count from 20: adding 100 gives 120, and writing 250 is a change of 230.
        // Setting the start value leaves no economy event, since the first test finds exactly one
        // after its write.
        gems().SetInitialValue(20);
    }
    economy::CurrencyScriptable& gems() { return Currency(CurrencyID::GemID); }
    // No events and an event without a placement both read as an empty string.
    std::string LastPlacement() const {
        const auto events = EconomyEvents();
        return events.empty() ? std::string() : events.back().parameters.value("placement", std::string());
    }
    debug::DebugOptionRegistry registry;
};

TEST_F(DebugCurrencyOptionsTest, WritingTheGemBalanceSetsItExactlyWithoutAFlight) {
    auto& counter = Counter(CurrencyID::GemID);
    EXPECT_EQ(registry.Find("Currency", "GemCurrency")->getNumber(), 20);
    ASSERT_TRUE(registry.SetNumber("Currency", "GemCurrency", 250));
    EXPECT_EQ(gems().Currency(), 250);
    EXPECT_EQ(flow->PiecesInFlight(), 0u);
    EXPECT_EQ(counter.ShownCurrency(), 250) << "shown at once, not counted up";
    ASSERT_EQ(EconomyEvents().size(), 1u);
    // The event carries the difference, 250 - 20, not the new balance.
    EXPECT_EQ(EconomyEvents()[0].parameters["amount"], 230);
    // The placement is the text "null", which differs from the empty string given for a missing
    // one.
    EXPECT_EQ(LastPlacement(), "null");
}

TEST_F(DebugCurrencyOptionsTest, AddingWithAnimationStoresAHundredAndFliesThemToTheGemCounter) {
    // The counter has to exist before the press; the test that never asks for one gets its gems
    // without pieces.
    auto& counter = Counter(CurrencyID::GemID);
    ASSERT_TRUE(registry.Press("Currency", "AddCurrencyWithAnimation"));
    EXPECT_EQ(gems().Currency(), 120) << "stored at once";
    EXPECT_EQ(LastPlacement(), "debugoptions");
    EXPECT_GT(flow->PiecesInFlight(), 0u);
    EXPECT_EQ(counter.ShownCurrency(), 20) << "the pieces bring the change";
    // Long enough for the pieces to land, after which the counter catches up from 20 to 120.
    RunSeconds(4);
    EXPECT_EQ(flow->PiecesInFlight(), 0u);
    EXPECT_EQ(counter.ShownCurrency(), 120);
}

TEST_F(DebugCurrencyOptionsTest, WithoutAGemCounterTheGemsAreAddedWithoutPiecesAndWithoutAGemCurrencyTheOptionsFail) {
    ASSERT_TRUE(registry.Press("Currency", "AddCurrencyWithAnimation"));
    EXPECT_EQ(gems().Currency(), 120);
    EXPECT_EQ(flow->PiecesInFlight(), 0u);
    EXPECT_EQ(LastPlacement(), "debugoptions");

    debug::DebugOptionRegistry bare;
    // The currency argument is left out here, so both options fail with a reason, and the balance
    // stays at the 120 reached above.
    bare.Add(std::make_shared<debug::DebugOptionsStandardSetupMainScene>(nullptr, nullptr, nullptr, gateway));
    EXPECT_FALSE(bare.Press("Currency", "AddCurrencyWithAnimation"));
    EXPECT_NE(bare.lastError().find("gem currency"), std::string::npos);
    EXPECT_FALSE(bare.SetNumber("Currency", "GemCurrency", 5));
    EXPECT_EQ(gems().Currency(), 120);
}

} // namespace
