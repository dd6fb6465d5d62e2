// The hint key spends a hint, else the gem price of one, else opens the store and tries again after a
// successful free-booster offer; it switches off for good once the target row is complete.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/BoardSignals.h"
#include "board/keyboard/KeyboardHintTile.h"
#include "board/keyboard/KeyboardTemplates.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "support/SceneFixture.h"

namespace board {
namespace {

// Stands in for the player's hints and gems with plain numbers a test can set. It keeps the
// placement of each purchase and each offer shown, so a test can see both what was spent and
// where.
class FakePurse : public IHintPurse {
public:
    std::int32_t HintCount() const override { return hints; }
    std::int32_t GemCount() const override { return gems; }
    std::int32_t OneHintPriceInGem() const override { return 40; }
    // Announces the new count, which lets the badge follow. SpendGems sends no such event, as the
    // hint count has not changed.
    void SpendHint(const std::string& placement) override {
        --hints;
        spent.push_back(placement);
        changed.Invoke();
    }
    void SpendGems(std::int32_t amount, const std::string& placement) override {
        gems -= amount;
        spent.push_back(placement);
    }
    bool CanDeliverHint() const override { return deliverable; }
    core::Event<>& HintCountChanged() override { return changed; }
    bool IsStoreVisible() const override { return storeVisible; }
    // Finishes at once with false, as when the player leaves the store without buying.
    core::Task<bool> ShowStore(BoosterType offer) override {
        offers.push_back(offer);
        co_return false;
    }
    std::int32_t hints = 0, gems = 0;
    bool deliverable = true, storeVisible = false;
    std::vector<std::string> spent;
    std::vector<BoosterType> offers;
    core::Event<> changed;
};

// Holds one hint key built under its own parent, and counts the hint clicks and uses that reach
// the bus.
class HintKeyTest : public testsupport::SceneFixture {
protected:
    HintKeyTest() {
        bus->DeclareSignal<HintButtonClickSignal>().OptionalSubscriber();
        bus->DeclareSignal<OnHintUsedSignal>().OptionalSubscriber();
        bus->DeclareSignal<TWDCompletedSignal>().OptionalSubscriber();
        bus->DeclareSignal<BoosterUseAttemptSignal>().OptionalSubscriber();
        clicks_ = bus->Subscribe<HintButtonClickSignal>([this](const HintButtonClickSignal& s) { clicks.push_back(s.overwrittenIndex); });
        used_ = bus->Subscribe<OnHintUsedSignal>([this] { ++used; });
        auto& parent = engine::GameObject::Create("Row");
        // The parent stays inactive until both Construct calls are done, so the key is first
        // active with its bus and purse in place.
        parent.SetActive(false);
        key = &MakeHintKey(parent.transform());
        key->Construct(bus, nullptr);
        key->Construct(purse);
        parent.SetActive(true);
    }
    // Tells which price the key shows. The hint panel is looked at first, so it wins if both
    // panels are active.
    std::string Badge() const {
        if (key->hintPanel->activeSelf()) return "hints " + key->hintAmountText->text();
        if (key->gemPanel->activeSelf()) return "gems " + key->oneHintPriceText->text();
        return "none";
    }

    std::shared_ptr<core::SignalBus> bus = std::make_shared<core::SignalBus>();
    std::shared_ptr<FakePurse> purse = std::make_shared<FakePurse>();
    KeyboardHintTile* key = nullptr;
    std::vector<std::int32_t> clicks;
    int used = 0;
    core::Subscription clicks_, used_;
};

// Hints go before gems: with 3 hints a tap spends one and leaves the gems alone. With none left
// and exactly 40 gems, a tap pays the full price and still sends the hint click.
TEST_F(HintKeyTest, AHintFirstThenTheGemPriceAndTheBadgeFollows) {
    purse->hints = 3;
    // Setting the number directly tells nobody, so the event is raised by hand to refresh the
    // badge.
    purse->changed.Invoke();
    EXPECT_EQ(Badge(), "hints 3");
    key->TileTapOnUI();
    EXPECT_EQ(Badge(), "hints 2");
    EXPECT_EQ(clicks, (std::vector<std::int32_t>{-1}));
    EXPECT_EQ(used, 1);

    purse->hints = 0;
    purse->gems = 40;
    purse->changed.Invoke();
    EXPECT_EQ(Badge(), "gems 40");
    key->TileTapOnUI();
    EXPECT_EQ(purse->gems, 0);
    EXPECT_EQ(clicks.size(), 2u);
    EXPECT_EQ(purse->spent, (std::vector<std::string>{"keyboard_hint_tile", "keyboard_hint_tile"}));
    EXPECT_TRUE(purse->offers.empty());
}

// 39 gems are one short of the price. Both ways in, UseHint and a tap, open the store, and each
// leaves the key waiting to try again.
TEST_F(HintKeyTest, WithoutEnoughGemsTheStoreOpensOnceAndASuccessfulOfferRetriesFiveFramesLater) {
    purse->gems = 39;
    std::optional<bool> answer;
    key->UseHint([&](bool bought) { answer = bought; });
    key->TileTapOnUI();
    EXPECT_EQ(purse->offers, (std::vector<BoosterType>{BoosterType::Hint, BoosterType::Hint}));
    ASSERT_TRUE(answer);
    EXPECT_FALSE(*answer); // nothing was bought
    EXPECT_TRUE(purse->spent.empty());
    EXPECT_TRUE(key->HasPendingRetry());

    // Gives the retry something to spend; without a hint it would only find the purse too poor
    // again.
    purse->hints = 1;
    bus->Fire(BoosterUseAttemptSignal{BoosterType::Arrow, true}); // any kind of offer
    EXPECT_FALSE(key->HasPendingRetry());
    // The retry is delayed by frames, not seconds: nothing after four, done after six. Two failed
    // attempts still lead to a single click.
    RunFrames(4);
    EXPECT_TRUE(clicks.empty());
    RunFrames(2);
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_EQ(purse->hints, 0);
}

// Two separate guards keep hints from being wasted: a purse that cannot deliver stops the tap for
// now, and a completed target row switches the key off.
TEST_F(HintKeyTest, ACompleteRowSwitchesTheKeyOffAndNothingIsSpentForNothing) {
    purse->hints = 2;
    purse->deliverable = false;
    key->TileTapOnUI();
    EXPECT_EQ(purse->hints, 2);

    purse->deliverable = true;
    bus->Fire(TWDCompletedSignal{});
    // Gives the key time to reach its inactive alpha before the colour is read.
    RunSeconds(0.3);
    EXPECT_TRUE(key->IsSwitchedOff());
    EXPECT_FLOAT_EQ(key->disabledImage->color().a, KeyboardTile::kInactiveAlpha);
    // The purse could deliver again here, so only the switched-off key can be what keeps the two
    // hints.
    key->TileTapOnUI();
    EXPECT_EQ(purse->hints, 2);
    EXPECT_TRUE(clicks.empty());
}

} // namespace
} // namespace board
