// The piggy bank's buy button acts on its own purchase only: another product's purchase, bought
// through another button or answered while the pig's purchase runs, never breaks the pig.
#include <gtest/gtest.h>

#include "../StoreRig.h"
#include "store/piggy/PurchasePiggyBankButton.h"

namespace {

// Two purchase buttons share one billing object, one for the pig and one for a gem pack, while a
// counter follows the pig's completion event. The tests raise outcomes on billing and check
// whether the counter moved, which shows how the pig's button tells its own purchase from the
// others. The wait at the end of the constructor lets both buttons run before a test presses one.
class PiggyPurchaseTest : public storetest::StoreRig {
protected:
    PiggyPurchaseTest() {
        billing->catalog.push_back(std::make_shared<storetest::PricedProduct>(
            "piggy-bank", framework::billing::ProductItems{}, framework::billing::ProductProperties{{"type", "PiggyBank"}},
            "$1.99", 1.99f));
        piggy = &MakeButton<store::PurchasePiggyBankButton>("PiggyBuy", "piggy-bank");
        gems = &MakeButton<store::BaseIAPPButton>("GemsBuy", "gems_small");
        // What the piggy popup does on a completion: the pig breaks.
        subscription = piggy->OnPurchaseCompletedEvent.Add([this](bool ok) { breaks += ok ? 1 : 0; });
        RunSeconds(0.1);
    }
    store::PurchasePiggyBankButton* piggy = nullptr;
    store::BaseIAPPButton* gems = nullptr;
    int breaks = 0;
    core::Subscription subscription;
};

TEST_F(PiggyPurchaseTest, AnotherProductsPurchaseNeverBreaksThePig) {
    struct Case {
        const char* what;
        std::function<void()> act;
    } cases[] = {
        {"a gem pack bought with its own button",
         [this] {
             gems->OnPurchaseButtonPressed();
             RunSeconds(0.2);
             billing->Succeed("gems_small", "p-gems");
         }},
        {"a purchase completed at start", [this] { billing->Succeed("gems_medium", "p-init", true); }},
        {"an unclaimed success of another product", [this] { billing->Succeed("bundlePack", "p-bundle"); }},
    };
    // The pig is never pressed in these cases. The count is not reset between them, so a break in
    // one case also fails those after it.
    for (const auto& c : cases) {
        c.act();
        RunSeconds(0.5);
        EXPECT_EQ(breaks, 0) << c.what;
    }
}

TEST_F(PiggyPurchaseTest, WhileThePigsPurchaseRunsOnlyItsOwnAnswerBreaksItOnce) {
    piggy->OnPurchaseButtonPressed();
    RunSeconds(0.2);
    ASSERT_EQ(billing->bought.back(), "piggy-bank");
    // The pig's call is already out here, so this success reaches a button that is waiting, and
    // the product has to tell it apart.
    billing->Succeed("gems_medium", "p-other");
    RunSeconds(0.2);
    EXPECT_EQ(breaks, 0) << "another product answered while the pig's purchase ran";
    billing->Succeed("piggy-bank", "p-pig");
    // The same transaction is reported twice, and the second report must not break the pig again.
    billing->Succeed("piggy-bank", "p-pig");
    RunSeconds(0.5);
    EXPECT_EQ(breaks, 1);
}

TEST_F(PiggyPurchaseTest, TheButtonShowsOnlyWhileTheBankCanBeBought) {
    piggy->SetPurchasable(false);
    EXPECT_FALSE(piggy->gameObject().activeSelf());
    piggy->SetPurchasable(true);
    EXPECT_TRUE(piggy->gameObject().activeSelf());
    // Showing the button again must also leave it pressable, not just visible.
    EXPECT_TRUE(piggy->IsInteractable());
}

} // namespace
