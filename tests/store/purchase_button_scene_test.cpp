// A purchase button buys its product behind the loading cover and acts on its own purchase only:
// once per transaction, also when billing answers after the button stopped waiting.
#include <gtest/gtest.h>

#include "StoreRig.h"
#include "store/buttons/BaseIAPPButton.h"

namespace {

using framework::billing::KorvelPurchaseStatus;

// Purchase buttons are tapped, billing's answers are raised by hand, and each completion is
// collected with the name of the button it reached. A tap passes through a short delay, the
// purchase call, a wait behind the loading cover and then either an answer or the fallback. The
// tests place answers before, during and after these stages. Being clicked, listening and having a
// pending product are checked separately, because after the fallback the tap is over while the
// purchase is still open.
class PurchaseButtonTest : public storetest::StoreRig {
protected:
    store::BaseIAPPButton& Button(const std::string& productId, const std::string& name = "Buy") {
        auto& button = MakeButton<store::BaseIAPPButton>(name, productId);
        // The description tells two buttons of one product apart in the outcomes. The lambda keeps
        // a reference to the button, so the button must live as long as it can complete.
        button.AddPurchaseCompletedAction([this, &button](bool ok) { outcomes.emplace_back(button.Description(), ok); });
        return button;
    }
    // Taps and lets the purchase call go out.
    void Buy(store::BaseIAPPButton& button) {
        button.OnPurchaseButtonPressed();
        // The call goes out a tenth of a second after the tap, so after 0.2 s it has been made and
        // an answer can count as this button's.
        RunSeconds(0.2);
    }
    std::vector<std::pair<std::string, bool>> outcomes;
};

TEST_F(PurchaseButtonTest, ATapBuysOnceBehindTheCoverAndTheAnswerEndsIt) {
    auto& button = Button("gems_small");
    int events = 0;
    // A success adds 1 and a failure 100, so a total of 1 means exactly one success and no
    // failure. One of each would give 101.
    auto counted = button.OnPurchaseCompletedEvent.Add([&events](bool ok) { events += ok ? 1 : 100; });
    button.OnPurchaseButtonPressed();
    button.OnPurchaseButtonPressed();
    RunSeconds(0.05);
    // This third tap falls inside the delay, after some frames have run. All three taps together
    // must still send one purchase.
    button.OnPurchaseButtonPressed();
    EXPECT_TRUE(billing->bought.empty()) << "the purchase goes out after a tenth of a second";
    RunSeconds(0.2);
    EXPECT_EQ(billing->bought, std::vector<std::string>{"gems_small"});
    EXPECT_TRUE(Loading());
    EXPECT_TRUE(button.IsClicked());

    billing->Succeed("gems_small", "p-1");
    RunSeconds(0.5);
    EXPECT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(outcomes[0].second);
    EXPECT_EQ(events, 1);
    EXPECT_TRUE(Purchased("gems_small"));
    EXPECT_FALSE(Loading());
    EXPECT_FALSE(button.IsClicked());
    EXPECT_FALSE(button.IsListening());
    EXPECT_EQ(removeAdsSignals, 0);
}

TEST_F(PurchaseButtonTest, OutcomesThatAreNotItsRunningPurchaseLeaveTheButtonWaiting) {
    struct Case {
        const char* what;
        std::function<void()> raise;
    };
    const Case cases[] = {
        {"another product's success", [this] { billing->Succeed("gems_medium", "p-2"); }},
        {"another product's failure", [this] { billing->Fail("bundlePack"); }},
        {"its product found at start-up (the inventory's)", [this] { billing->Succeed("gems_small", "p-3", true); }},
    };
    // One button goes through all the cases with the same purchase open, so none of them may use
    // up its wait.
    auto& button = Button("gems_small");
    Buy(button);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.raise();
        RunFrames(2);
        EXPECT_TRUE(outcomes.empty());
        EXPECT_TRUE(button.IsClicked());
        EXPECT_TRUE(Loading());
    }
    // The success of gems_medium was raised above, yet this button must not record a purchase that
    // is not its own.
    EXPECT_FALSE(Purchased("gems_medium"));

    // Before its purchase call went out, its own product's outcome is not its purchase either.
    auto& other = Button("gems_medium", "Other");
    other.OnPurchaseButtonPressed();
    billing->Succeed("gems_medium", "p-4");
    // The delay now runs out and the call goes out. The success raised before it must not be
    // remembered as the answer.
    RunSeconds(0.2);
    EXPECT_TRUE(outcomes.empty());
    EXPECT_TRUE(other.IsClicked());
}

TEST_F(PurchaseButtonTest, ALateAnswerStillCompletesThePurchaseOnceAfterTheFallback) {
    auto& button = Button("gems_small");
    Buy(button);
    // With the 0.2 s spent in Buy, this stops about 14.7 s after the tap, just short of the 15 s
    // fallback. The next second crosses it.
    RunSeconds(store::BaseIAPPButton::FallbackSeconds - 0.5);
    EXPECT_TRUE(Loading());
    RunSeconds(1);
    EXPECT_FALSE(Loading()) << "the cover goes after 15 s without an answer";
    EXPECT_FALSE(button.IsClicked());
    // The fallback ends the tap but not the purchase: the product stays pending and the button
    // keeps listening, so a late answer can still be credited.
    EXPECT_EQ(button.PendingProduct(), std::optional<std::string>("gems_small"));
    EXPECT_TRUE(button.IsListening());

    billing->Succeed("gems_small", "p-7");
    // Stores may report a transaction more than once, so the repeated p-7 must not complete the
    // purchase again.
    billing->Succeed("gems_small", "p-7");
    RunFrames(2);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(outcomes[0].second);
    EXPECT_TRUE(Purchased("gems_small"));
    EXPECT_FALSE(button.IsListening());

    // Nothing more is its purchase; a new tap buys again.
    billing->Succeed("gems_small", "p-8");
    // p-8 is a new transaction of the right product, but nothing is pending any more, so the
    // product alone is not enough to claim it.
    EXPECT_EQ(outcomes.size(), 1u);
    Buy(button);
    EXPECT_EQ(billing->bought.size(), 2u);
    EXPECT_TRUE(Loading());
}

TEST_F(PurchaseButtonTest, ARefusalInsideTheCallEndsTheTapAtOnceAndKeepsAnEarlierPurchase) {
    // An unknown product: billing fails inside the call, without a product.
    auto& unknown = Button("gems_small", "Unknown");
    unknown.SetIAPPDefinition(std::make_shared<storetest::PricedProduct>("gone", framework::billing::ProductItems{}));
    // This hook answers while the purchase call is still running. The button therefore has to be
    // ready for an answer before it makes the call, or it would miss this one and wait for the
    // fallback.
    billing->answerInCall = [this](const std::string& id) {
        if (id == "gone") {
            framework::billing::PurchaseData data;
            data.status = KorvelPurchaseStatus::Failed;
            data.name = id;
            // The failure carries a name and a status but no product, so the button must not
            // depend on a product being there to recognise the refusal.
            billing->failure.Invoke(data);
        }
    };
    Buy(unknown);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_FALSE(outcomes[0].second);
    RunSeconds(0.5);
    EXPECT_FALSE(Loading());
    EXPECT_FALSE(unknown.IsListening());
    outcomes.clear();

    // Two buttons of one product: the first one's purchase runs past its fallback; the second is
    // refused while it runs. The refusal is the second's, the success the first's.
    auto& first = Button("gems_small", "First");
    auto& second = Button("gems_small", "Second");
    Buy(first);
    // The hook set above ignores gems_small, so First's call gets no answer and its purchase is
    // left pending beyond the fallback.
    RunSeconds(store::BaseIAPPButton::FallbackSeconds + 1);
    // From here each purchase call is refused at once. First's call went out earlier, so the
    // refusal can only come from Second's.
    billing->answerInCall = [this](const std::string& id) { billing->Fail(id, KorvelPurchaseStatus::Failed); };
    Buy(second);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0], std::make_pair(std::string("Second"), false));
    // Both buttons wait for the same product, so matching by product alone would have ended First
    // here too. The refusal belongs to the button whose call is running.
    EXPECT_EQ(first.PendingProduct(), std::optional<std::string>("gems_small"));

    billing->Succeed("gems_small", "p-9");
    // One success adds one outcome. Second was finished by its refusal and must not claim it as
    // well.
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_EQ(outcomes[1], std::make_pair(std::string("First"), true));
}

TEST_F(PurchaseButtonTest, AFailureEndsThePurchaseWithFalse) {
    // Pending counts as a failure for the tap: the outcome is false and the product is not
    // recorded as bought.
    const KorvelPurchaseStatus statuses[] = {KorvelPurchaseStatus::Canceled, KorvelPurchaseStatus::Failed,
                                             KorvelPurchaseStatus::Pending};
    auto& button = Button("gems_medium");
    for (auto status : statuses) {
        SCOPED_TRACE(framework::billing::ToString(status));
        outcomes.clear();
        // The same button is tapped for each status, so a failure must also leave it able to buy
        // again.
        Buy(button);
        billing->Fail("gems_medium", status);
        RunSeconds(0.5);
        ASSERT_EQ(outcomes.size(), 1u);
        EXPECT_FALSE(outcomes[0].second);
        EXPECT_FALSE(Loading());
        EXPECT_FALSE(button.IsListening());
        EXPECT_FALSE(Purchased("gems_medium"));
    }
}

TEST_F(PurchaseButtonTest, ADisabledButtonTakesUpItsPurchaseAgainWhenEnabled) {
    auto& button = Button("gems_small");
    Buy(button);
    button.gameObject().SetActive(false);
    // Disabling stops the listening but does not give up the purchase, which is taken up again
    // below.
    EXPECT_FALSE(button.IsListening());
    RunSeconds(store::BaseIAPPButton::FallbackSeconds + 1);
    EXPECT_TRUE(Loading()) << "disabled, it does not time out";
    button.gameObject().SetActive(true);
    EXPECT_TRUE(button.IsListening());
    // The time spent disabled did not count towards the fallback, so the cover goes only after
    // this wait with the button enabled.
    RunSeconds(store::BaseIAPPButton::FallbackSeconds + 1);
    EXPECT_FALSE(Loading());
    billing->Succeed("gems_small", "p-10");
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(outcomes[0].second);
}

TEST_F(PurchaseButtonTest, AProductThatRemovesAdsAnnouncesIt) {
    auto& button = Button("remove-ads");
    Buy(button);
    billing->Succeed("remove-ads", "p-11");
    // No frame runs between the success and this check, so the signal has to be raised while the
    // answer is being handled.
    EXPECT_EQ(removeAdsSignals, 1);
    EXPECT_TRUE(Purchased("remove-ads"));
}

TEST_F(PurchaseButtonTest, ThePriceTextIsTheStoresOnceBillingIsReady) {
    billing->ready = false;
    auto& waiting = Button("gems_medium", "Waiting");
    waiting.SetLocalizedPriceText().Forget();
    RunFrames(2);
    // While billing is not ready, the template's own text stays in place instead of an empty or
    // half-formed price.
    EXPECT_EQ(waiting.priceTMP->text(), "price");
    billing->ready = true;
    auto& ready = Button("gems_medium", "Ready");
    auto task = ready.SetLocalizedPriceText();
    EXPECT_EQ(ready.priceTMP->text(), "price") << "written at the end of the frame";
    RunFrames(1);
    EXPECT_EQ(ready.priceTMP->text(), "$4.99");
}

TEST_F(PurchaseButtonTest, TheHighPriceMultipliesThePriceAsTheStoreWritesIt) {
    struct Case {
        std::string price;
        float amount;
        std::string currency;
        std::optional<float> multiply;
        std::string expected;
    };
    const Case cases[] = {
        {"$4.99", 4.99f, "USD", std::nullopt, "$19.96"},
        {"$4.99", 4.99f, "USD", 2.0f, "$9.98"},
        {"4,99 €", 4.99f, "EUR", std::nullopt, "19,96 €"},
        {"£1.99", 1.99f, "GBP", 3.0f, "£5.97"},
        {"Free", 0.99f, "USD", std::nullopt, "Free"},
    };
    // Without a factor the price is multiplied by 4: 4.99 becomes 19.96. The number is replaced
    // inside the store's own text, so the sign's place and the decimal comma of "4,99 €" survive.
    // "Free" holds no number and stays as it is.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price);
        billing->catalog.push_back(std::make_shared<storetest::PricedProduct>(
            "priced", framework::billing::ProductItems{}, framework::billing::ProductProperties{}, c.price, c.amount,
            c.currency));
        auto& button = Button("priced");
        EXPECT_EQ(button.GetHighPriceString(c.multiply), c.expected);
        // All the cases use the id "priced", so each product is removed again before the next one,
        // or a lookup could find the old price.
        billing->catalog.pop_back();
    }
    EXPECT_EQ(store::BaseIAPPButton::GetCultureInfosByCurrencySymbol(std::string("XXZ")), std::nullopt);
    // An unknown currency is a normal result without a value, while a missing one is an error of
    // the caller and throws.
    EXPECT_THROW(store::BaseIAPPButton::GetCultureInfosByCurrencySymbol(std::nullopt), std::invalid_argument);
}

} // namespace
