// The second-chance popup: which offer it makes, its countdown, and one outcome per popup whatever
// the player taps while a choice is under way (a tap during the fade-out, a video that plays past
// the countdown's end).
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/BoardSignals.h"
#include "core/signals/SignalBus.h"
#include "economy/EconomyRig.h"
#include "engine/scene/Templates.h"
#include "engine/text/Text.h"
#include "screens/levelend/LevelEndTemplates.h"
#include "screens/levelend/SecondChancePopup.h"
#include "support/ScriptedAdProvider.h"
#include "ui/buttons/BaseButton.h"

namespace {

using foundation::CurrencyID;

// Open puts up one popup with a given balance, and the tests then read the outcomes list: true for
// a continuation, false for a loss. Its length shows whether a popup reported more than once.
class SecondChanceTest : public economytest::EconomyRig {
protected:
    SecondChanceTest() {
        bus->DeclareSignal<board::SecondChanceButtonClickSignal>();
        container->Bind<core::SignalBus>().FromInstance(bus);
        container->Bind<framework::ads::IAdProvider>().FromInstance(ads);
        outcomes_ = bus->Subscribe<board::SecondChanceButtonClickSignal>(
            [this](const board::SecondChanceButtonClickSignal& s) { outcomes.push_back(s.CanContinue); });
        // Open creates the popup by its template name, so the templates are registered first.
        screens::EnsureLevelEndPopupTemplates();
    }

    screens::SecondChancePopup& Open(double gems) {
        // The balance is set before the popup appears, as it decides which offer is made.
        Currency(CurrencyID::GemID).SetCurrency(gems);
        auto* object = engine::Templates::Instantiate("Popups/SecondChancePopup", &canvas->transform(),
                                                      foundation::InjectFromHook(container));
        EXPECT_NE(object, nullptr);
        popup = object->GetComponent<screens::SecondChancePopup>();
        // The plain pointer is for use while the popup lives; the reference turns false once the
        // popup is destroyed and can be tested after that.
        ref = popup;
        popup->Appear();
        // The countdown starts in the frame the popup turns visible.
        for (int i = 0; i < 120 && popup->UIState() != ui::UIState::IsVisible; ++i)
            RunFrames(1);
        // The wait above is limited to 120 frames, so a popup that never turns visible fails here
        // instead of hanging.
        EXPECT_EQ(popup->UIState(), ui::UIState::IsVisible);
        return *popup;
    }
    static bool Active(const engine::ObjectRef<ui::DefaultButton>& button) {
        return button && button->gameObject().activeSelf();
    }
    // Reads through the plain pointer, so it may be called only while the popup exists.
    std::string Seconds() const { return popup->timeTmp->text(); }
    double Gems() { return Currency(CurrencyID::GemID).Currency(); }

    std::shared_ptr<core::SignalBus> bus = std::make_shared<core::SignalBus>();
    std::shared_ptr<testsupport::ScriptedAdProvider> ads = std::make_shared<testsupport::ScriptedAdProvider>();
    std::vector<bool> outcomes;
    screens::SecondChancePopup* popup = nullptr;
    engine::ObjectRef<screens::SecondChancePopup> ref;

private:
    core::Subscription outcomes_;
};

TEST_F(SecondChanceTest, OffersGemsOnlyWhenThePlayerCanPay) {
    struct Case {
        double gems;
        bool gemOffer;
    };
    // The price is 40, so 39 and 40 stand on either side of the limit: exactly enough already
    // counts as able to pay.
    for (const auto& c : std::vector<Case>{{39, false}, {40, true}, {1000, true}, {0, false}}) {
        auto& p = Open(c.gems);
        EXPECT_EQ(Active(p.currencyButton), c.gemOffer) << c.gems;
        EXPECT_EQ(Active(p.rewardedButton), !c.gemOffer) << c.gems;
        EXPECT_EQ(p.currencyTMP->text(), "40");
        // Each popup is closed and given time to go before the next one opens.
        p.LoseButtonClicked();
        RunSeconds(1);
    }
}

TEST_F(SecondChanceTest, PayingContinuesOnceTheFadeIsOverAndASecondTapChargesNothing) {
    auto& p = Open(40);
    p.ClaimButtonClicked(false);
    // The gems go at once, while the outcome is held back until the fade is over.
    EXPECT_EQ(Gems(), 0);
    EXPECT_TRUE(outcomes.empty()) << "a continuation waits for the popup to go";
    // Taps while the popup fades out: none is taken.
    for (int i = 0; i < 3; ++i) {
        RunFrames(2);
        // The popup may disappear between two taps, so the reference is tested before each call.
        if (ref) ref->ClaimButtonClicked(false);
        if (ref) ref->LoseButtonClicked();
    }
    RunSeconds(2);
    EXPECT_EQ(Gems(), 0) << "charged once";
    EXPECT_EQ(outcomes, std::vector<bool>{true});
    EXPECT_FALSE(ref) << "the popup is gone";
}

TEST_F(SecondChanceTest, TheCountdownShowsWholeSecondsLeftAndEndsInALoss) {
    auto& p = Open(0);
    std::vector<std::string> shown;
    for (int i = 0; i < 5; ++i) {
        // The label is read halfway through each second, clear of the moment it changes: after 0.5
        // s there are 4.5 s left, shown as 4, and after 4.5 s there is 0.5 s left, shown as 0.
        RunSeconds(0.5);
        shown.push_back(Seconds());
        RunSeconds(0.5);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"4", "3", "2", "1", "0"}));
    RunSeconds(1.5);
    EXPECT_EQ(outcomes, std::vector<bool>{false});
    (void)p;
}

TEST_F(SecondChanceTest, AVideoThatPlaysPastTheCountdownStillContinuesOnce) {
    auto& p = Open(0);
    p.ClaimButtonClicked(true);
    ASSERT_TRUE(ads->IsRewardedPlaying());
    EXPECT_EQ(ads->rewardedPlacements, std::vector<std::string>{"RewardVideo.SecondChance"});
    EXPECT_FALSE(p.IsCountdownRunning());
    // 8 s is longer than the whole 5 s countdown, so a timer still running would have reported a
    // loss by now.
    RunSeconds(8);
    EXPECT_TRUE(outcomes.empty()) << "no time-out while the video plays";
    p.LoseButtonClicked();
    EXPECT_TRUE(outcomes.empty()) << "no tap is taken during the video";
    ads->FinishRewarded(true);
    RunSeconds(2);
    EXPECT_EQ(outcomes, std::vector<bool>{true});
}

TEST_F(SecondChanceTest, AVideoNotWatchedLeavesTheOfferAndTheCountdownGoesOn) {
    auto& p = Open(0);
    RunSeconds(1);
    // About 4 s are left here. The 3 s of video must not be taken off, so the label has to read
    // the same afterwards.
    const auto before = Seconds();
    p.ClaimButtonClicked(true);
    RunSeconds(3);
    ads->FinishRewarded(false);
    RunFrames(1);
    EXPECT_FALSE(p.IsClicked());
    EXPECT_TRUE(p.IsCountdownRunning());
    EXPECT_EQ(Seconds(), before) << "the countdown stood still while the video played";
    EXPECT_TRUE(outcomes.empty());
    // Enough for the remaining 4 s or so and the closing of the popup.
    RunSeconds(5);
    EXPECT_EQ(outcomes, std::vector<bool>{false}) << "the countdown ends it as usual";
}

TEST_F(SecondChanceTest, DecliningAsSoonAsItIsOfferedReportsTheLossOnce) {
    auto& p = Open(100);
    // It fades in from 1 s after the popup appeared, over 0.65 s, and takes taps after that.
    RunSeconds(1.5);
    // 1.5 s lies inside the fade, which ends at 1 + 0.65 = 1.65 s; the next wait brings the time
    // to 1.7 s.
    EXPECT_FALSE(p.loseitButton->IsInteractable());
    RunSeconds(0.2);
    ASSERT_TRUE(p.loseitButton->IsInteractable());
    p.LoseButtonClicked();
    p.LoseButtonClicked();
    // The first choice stands: neither the second decline nor the claim changes the outcome or the
    // 100 gems.
    p.ClaimButtonClicked(false);
    // Long enough for the countdown to have run out, so a late time-out would show up as a second
    // outcome.
    RunSeconds(6);
    EXPECT_EQ(outcomes, std::vector<bool>{false});
    EXPECT_EQ(Gems(), 100);
}

} // namespace
