// A counter shows its currency's balance, counts changes up over a second, takes the flows while it
// is the newest counter on screen and bumps its icon when a piece lands.
#include <gtest/gtest.h>

#include "EconomyRig.h"
#include "engine/text/Text.h"
#include "economy/panels/CurrencyText.h"
#include "engine/ui/Image.h"

namespace {

using economytest::CurrencyID;

// Reads the text of on-screen currency counters while simulated frames pass. Balance changes enter
// through the currency object, and landing pieces come in through the flow's arrival event with a
// value and a target. A count up advances only as frames run, so the amount of time run before a
// check decides which text it may expect. The last test needs no scene and checks the number
// formatting alone.
class CounterTest : public economytest::EconomyRig {
protected:
    static std::string Shown(economy::CurrencyPanelHandler& counter) { return counter.currencyText->text(); }
};

TEST_F(CounterTest, AnAnimatedChangeCountsUpOverASecond) {
    Currency(CurrencyID::GemID).SetInitialValue(20);
    auto& counter = Counter(CurrencyID::GemID);
    EXPECT_EQ(Shown(counter), "20");
    // The second argument asks for the animated change; without it the counter would write 30 at
    // once.
    Currency(CurrencyID::GemID).AddCurrency(10, true);
    RunSeconds(0.5);
    const int halfway = std::stoi(Shown(counter));
    // Halfway from 20 to 30 the text has to lie well inside the two ends. The range 22 to 28
    // proves that counting is under way without fixing its exact curve.
    EXPECT_GT(halfway, 21);
    EXPECT_LT(halfway, 29);
    RunSeconds(0.6);
    EXPECT_EQ(Shown(counter), "30");
    EXPECT_FALSE(counter.IsCountingUp());
}

TEST_F(CounterTest, AChangeDuringACountUpCompletesTheEarlierOneAtOnceAndCountsOnFromThere) {
    auto& counter = Counter(CurrencyID::GemID);
    auto& gems = Currency(CurrencyID::GemID);
    gems.AddCurrency(10, true);
    RunSeconds(0.5);
    gems.AddCurrency(20, true);
    // Checked before another frame runs, so the jump from the half-counted number to 10 has to
    // happen inside the second AddCurrency call.
    EXPECT_EQ(counter.ShownCurrency(), 10);
    RunFrames(1);
    EXPECT_GE(std::stoi(Shown(counter)), 10);
    RunSeconds(1.1);
    EXPECT_EQ(Shown(counter), "30");
}

TEST_F(CounterTest, ACounterOffScreenWritesAChangeAtOnce) {
    auto& hidden = engine::GameObject::Create("Hidden", &canvas->transform());
    hidden.AddComponent<engine::RectTransform>();
    hidden.SetActive(false);
    auto& counter = economy::MakeCurrencyPanel(hidden.transform(), "Counter", CurrencyID::GemID, {0, 0});
    // This counter is built by hand, so its dependencies must be injected here before Appear is
    // called.
    foundation::InjectTreeFrom(counter.gameObject(), *container);
    counter.Appear();
    RunFrames(2);
    Currency(CurrencyID::GemID).AddCurrency(40, true);
    EXPECT_EQ(Shown(counter), "40");
    EXPECT_FALSE(counter.IsCountingUp());
}

TEST_F(CounterTest, FlowsGoToTheNewestCounterAndALowerOneStaysRegisteredWhenANewerOneLeaves) {
    auto& gems = Currency(CurrencyID::GemID);
    auto& first = Counter(CurrencyID::GemID, {-200, -60}, "First");
    auto& second = Counter(CurrencyID::GemID, {200, -60}, "Second");
    EXPECT_EQ(gems.TopPanel(), &second);
    // The first counter is not on top when it disappears, so it keeps its place and becomes the
    // target again once the second is popped.
    first.Disappear();
    RunFrames(2);
    EXPECT_EQ(gems.TopPanel(), &second) << "only the top one is popped";
    second.Disappear();
    RunFrames(2);
    EXPECT_EQ(gems.TopPanel(), &first) << "the lower one stayed registered";
    engine::Object::Destroy(first.gameObject());
    RunFrames(1);
    EXPECT_EQ(gems.TopPanel(), nullptr) << "a destroyed counter is no target";
}

TEST_F(CounterTest, ALandingPieceBumpsTheIconAndArrivalsForOtherTargetsAreIgnored) {
    auto& counter = Counter(CurrencyID::GemID);
    auto& icon = counter.currencyIcon->transform();
    const auto rest = icon.localPosition();
    flow->OnKorvelReach.Invoke(5, &canvas->transform());
    EXPECT_EQ(Shown(counter), "0") << "not this counter's icon";
    flow->OnKorvelReach.Invoke(5, &icon);
    EXPECT_EQ(Shown(counter), "5");
    // The bump moves the icon up by 8 in the same call that adds the value, before any frame runs.
    EXPECT_FLOAT_EQ(icon.localPosition().y, rest.y + 8);
    RunSeconds(0.3);
    EXPECT_NEAR(icon.localPosition().y, rest.y, 0.01);

    core::LogCapture log;
    // The counter still hears the arrival without its icon, and must log it and carry on.
    counter.currencyIcon = nullptr;
    flow->OnKorvelReach.Invoke(5, &icon);
    EXPECT_TRUE(log.Contains("Currency Null"));
}

TEST(CurrencyText, TheCounterWritesTheNumberAsItsCurrencyAsks) {
    struct Case {
        double value;
        bool abbreviate, format;
        const char* special;
        const char* text;
    };
    // 2.5 rounds up to 3, 1234 is shortened to two decimals as 1.23k, and a special format of
    // blanks counts as none.
    const Case cases[] = {{1234, false, false, "", "1234"},  {1234, false, true, "", "1,234"},
                          {1234, true, false, "", "1.23k"},  {0, false, false, "", "0"},
                          {2.5, false, false, "", "3"},      {40, false, false, "x{0}", "x40"},
                          {40, false, false, "  ", "40"}};
    for (const auto& c : cases) {
        economy::CurrencyAsset asset;
        asset.willAbbrivate = c.abbreviate;
        asset.willFormat = c.format;
        asset.specialFormat = c.special;
        EXPECT_EQ(economy::CurrencyText(c.value, asset), c.text) << c.value;
    }
}

} // namespace
