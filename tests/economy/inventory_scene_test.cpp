// The inventory turns products and rewards into currency; the purchase popup fans a product's rewards
// out, grants them once when shown and flies them on the next tap.
#include <gtest/gtest.h>

#include "EconomyRig.h"
#include "economy/inventory/PurchasePopup.h"
#include "engine/scene/Templates.h"
#include "engine/text/Text.h"
#include "engine/ui/widgets/Button.h"

namespace {

using economytest::CurrencyID;
using foundation::RewardData;
using Rewards = std::vector<RewardData>;

// Turns product items into rewards, grants them to their currencies and follows them through the
// purchase popup. The service is resolved from the rig's container, so its grants land in the same
// currency objects and analytics the tests read. In the popup, granting and flying are separate
// steps: the balance changes when the rewards appear, and the counters catch up after a later tap.
// The fan positions are checked on their own, without a scene.
class InventoryTest : public economytest::EconomyRig {
protected:
    economy::InventoryService& Inventory() { return *container->Resolve<economy::InventoryService>(); }
    static std::shared_ptr<economytest::ItemsProduct> Product(framework::billing::ProductItems items) {
        return std::make_shared<economytest::ItemsProduct>(std::move(items));
    }
    static framework::billing::PurchaseData Purchase(framework::billing::KorvelPurchaseStatus status,
                                                     std::shared_ptr<framework::billing::IBillingProduct> product) {
        framework::billing::PurchaseData data;
        data.status = status;
        data.Product = std::move(product);
        return data;
    }
};

TEST_F(InventoryTest, AProductsItemsBecomeRewardsByTheirLowerCasedNames) {
    struct Case {
        framework::billing::ProductItems items;
        Rewards rewards;
    };
    // Item names match in any case, and "coins" also pays gems. RemovesAds is no currency and
    // yields no reward. The last case writes skip first but expects it last, so callers can't rely
    // on rewards coming in the order the items were written.
    const Case cases[] = {
        {{{"gem", 100}, {"RemovesAds", 1}}, {{CurrencyID::GemID, 100}}},
        {{{"GEM", 5}, {"Hint", 2}, {"hammer", 1}}, {{CurrencyID::GemID, 5}, {CurrencyID::HintID, 2}, {CurrencyID::HammerID, 1}}},
        {{{"coins", 7}}, {{CurrencyID::GemID, 7}}},
        {{{"skip", 1}, {"Arrow", 2}, {"TARGET", 3}},
         {{CurrencyID::ArrowID, 2}, {CurrencyID::TargetID, 3}, {CurrencyID::SkipID, 1}}},
    };
    for (const auto& c : cases) {
        auto rewards = Inventory().GetRewardsForProduct(Product(c.items));
        ASSERT_TRUE(rewards);
        EXPECT_EQ(*rewards, c.rewards);
    }
    core::LogCapture log;
    // A null product gives no list at all, which differs from an empty list, so callers have to
    // test the result before they dereference it.
    EXPECT_FALSE(Inventory().GetRewardsForProduct(nullptr));
    EXPECT_TRUE(log.Contains(core::LogSeverity::Warning, "IAP product is null!"));
}

TEST_F(InventoryTest, RewardsAreGrantedToTheirCurrencyWithTheInventorysPlacement) {
    Inventory().GiveProductItems(Product({{"gem", 100}, {"hint", 2}, {"RemovesAds", 1}}));
    EXPECT_EQ(Currency(CurrencyID::GemID).Currency(), 100);
    EXPECT_EQ(Currency(CurrencyID::HintID).Currency(), 2);
    // Three items lead to two events, because RemovesAds changes no balance.
    ASSERT_EQ(EconomyEvents().size(), 2u);
    EXPECT_EQ(EconomyEvents()[0].parameters["placement"], "inventory_service");

    // Cups, the piggy bank and the chests are no inventory currency.
    core::LogCapture log;
    // The reward is dropped with a warning and without an exception, so the caller gets no other
    // sign that nothing was granted.
    Inventory().GiveRewardSilent({CurrencyID::CupID, 10});
    EXPECT_EQ(Currency(CurrencyID::CupID).Currency(), 0);
    EXPECT_TRUE(log.Contains(core::LogSeverity::Warning, "Booster currency not found!"));
}

TEST_F(InventoryTest, BoosterSettingsAndCurrenciesByBoosterType) {
    // Only the arrow settings are published, so the skip booster checked below keeps its default
    // price of 40.
    PublishConfigs({{"ArrowBoosterData", R"({"oneBoosterPriceInGem": 55, "arrowCount": 4})"}});
    auto arrow = Inventory().GetBoosterConfigDataByBoosterType(board::BoosterType::Arrow);
    // The settings come back through a base pointer. This check stops the test before the
    // reference cast below, which would throw on a wrong type.
    ASSERT_NE(dynamic_cast<board::ArrowBoosterData*>(arrow.get()), nullptr);
    EXPECT_EQ(arrow->oneBoosterPriceInGem, 55);
    EXPECT_EQ(dynamic_cast<board::ArrowBoosterData&>(*arrow).arrowCount, 4);
    EXPECT_EQ(Inventory().GetBoosterConfigDataByBoosterType(board::BoosterType::Skip)->oneBoosterPriceInGem, 40);
    // Compares addresses: the inventory must hand out the very object the rest of the game uses,
    // or the balances would drift apart.
    EXPECT_EQ(Inventory().GetBoosterCurrencyByBoosterType(board::BoosterType::Hammer).get(),
              &Currency(CurrencyID::HammerID));
    core::LogCapture log;
    // The value 9 matches no booster here. Both lookups answer with null and a log line, so
    // callers need a null check.
    EXPECT_EQ(Inventory().GetBoosterConfigDataByBoosterType(static_cast<board::BoosterType>(9)), nullptr);
    EXPECT_EQ(Inventory().GetBoosterCurrencyByBoosterType(static_cast<board::BoosterType>(9)), nullptr);
    EXPECT_TRUE(log.Contains("Booster config data not found!"));
    EXPECT_TRUE(log.Contains("Booster currency not found!"));
}

TEST(PurchasePopupFan, RewardsFanOutInRowsOfThreeAroundTheirStart) {
    const float r = economy::PurchasePopup::kRadius;
    // Angle 0 points straight up and positive angles turn to the left, hence the minus sign on the
    // sine.
    auto at = [](float degrees, float radius) {
        const float a = degrees * 3.14159265f / 180;
        return engine::Vector2{-std::sin(a) * radius, std::cos(a) * radius};
    };
    struct Case {
        int index, count;
        engine::Vector2 offset;
    };
    // Neighbours in a row stand 45 degrees apart and the row is centred: two sit at -22.5 and
    // 22.5, three at -45, 0 and 45. The fourth reward opens a second row at 0.6 of the radius, and
    // is centred again when it is alone there.
    const Case cases[] = {{0, 1, at(0, r)},          {0, 2, at(-22.5f, r)},     {1, 2, at(22.5f, r)},
                          {0, 3, at(-45, r)},         {1, 3, at(0, r)},          {2, 3, at(45, r)},
                          {3, 4, at(0, r * 0.6f)},    {3, 6, at(-45, r * 0.6f)}, {5, 6, at(45, r * 0.6f)}};
    for (const auto& c : cases) {
        const auto offset = economy::PurchasePopup::FanOffset(c.index, c.count);
        EXPECT_NEAR(offset.x, c.offset.x, 0.01) << c.index << " of " << c.count;
        EXPECT_NEAR(offset.y, c.offset.y, 0.01) << c.index << " of " << c.count;
    }
    // -45 degrees is up and to the right.
    EXPECT_GT(economy::PurchasePopup::FanOffset(0, 3).x, 0);
}

TEST_F(InventoryTest, ThePurchasePopupGrantsWhenItShowsTheRewardsAndFliesThemOnTheNextTap) {
    // A flow throws when its currency has no counter on screen, so both rewarded currencies get
    // one before the popup opens.
    auto& gemCounter = Counter(CurrencyID::GemID, {-200, -60}, "Gems");
    Counter(CurrencyID::HintID, {200, -60}, "Hints");
    // The template has to be registered before it can be instantiated by its path.
    economy::EnsurePurchasePopupTemplate();
    auto* root = engine::Templates::Instantiate("Popups/PurchasePopup", &canvas->transform(),
                                                foundation::InjectFromHook(container));
    auto* popup = root->GetComponent<economy::PurchasePopup>();
    auto showcase = std::make_shared<economy::IAPShowCaseData>();
    showcase->product = Product({{"gem", 100}, {"hint", 2}, {"RemovesAds", 1}});
    showcase->iconType = "bundle";
    // The popup needs its product before it appears, since the rewards it shows and grants are
    // taken from it.
    popup->SetIAPShowCaseData(showcase);
    popup->Appear();
    // The popup destroys itself at the end, which leaves the raw pointer dangling; this reference
    // can still be tested then.
    engine::ObjectRef<economy::PurchasePopup> ref(popup);
    RunSeconds(0.3);

    // The icon has popped in: the rewards are shown and granted, once.
    ASSERT_TRUE(popup->IsRewardsVisible());
    EXPECT_EQ(popup->RewardViews().size(), 2u);
    EXPECT_EQ(Currency(CurrencyID::GemID).Currency(), 100);
    EXPECT_EQ(Currency(CurrencyID::HintID).Currency(), 2);
    EXPECT_TRUE(popup->IsAnimating());
    popup->claimButton->onClick.Invoke(); // during the fan-out: nothing
    EXPECT_FALSE(popup->IsRewardsGiven());
    RunSeconds(0.9);
    EXPECT_FALSE(popup->IsAnimating());
    const auto fanned = popup->RewardViews()[0]->RectTransform().anchoredPosition();
    // The first of two rewards belongs at -22.5 degrees, a little to the right of straight above
    // the start position.
    const auto expected = popup->rewardPosition->anchoredPosition() + economy::PurchasePopup::FanOffset(0, 2);
    EXPECT_NEAR(fanned.x, expected.x, 0.5);
    EXPECT_NEAR(fanned.y, expected.y, 0.5);

    popup->claimButton->onClick.Invoke();
    EXPECT_TRUE(popup->IsRewardsGiven());
    // The balance has been 100 since the grant, yet the text stays at 0 until pieces land.
    EXPECT_EQ(gemCounter.currencyText->text(), "0") << "the counter waits for the piece";
    popup->OpenRewards(); // after the rewards were given: nothing
    RunSeconds(3);
    EXPECT_EQ(gemCounter.currencyText->text(), "100");
    EXPECT_EQ(Currency(CurrencyID::GemID).Currency(), 100) << "flown as a display change only";
    // One event for gems and one for hints; flying the rewards must not add more.
    EXPECT_EQ(EconomyEvents().size(), 2u) << "granted exactly once";
    EXPECT_FALSE(ref) << "the popup closed itself";
}

} // namespace
