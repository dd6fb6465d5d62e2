// The home screen's purchase buttons: the restore button says whether the restore worked, the bundle
// button shows the first configured bundle not bought, and the no-ads button answers only its purchase.
#include <gtest/gtest.h>

#include "StoreRig.h"
#include "store/StoreInstaller.h"
#include "store/home/HomeButtonTemplates.h"
#include "store/home/HomeButtons.h"
#include "ui/feedback/FeedbackService.h"
#include "ui/feedback/ToastFeedback.h"

namespace {

class HomeButtonsTest : public storetest::StoreRig {
protected:
    HomeButtonsTest() {
        auto* parent = &canvas->transform();
        // The pool needs the container and a parent transform, so a method builds it when it is
        // resolved. The lambda holds the parent as a plain pointer, so the canvas must still exist
        // at that moment.
        container->Bind<ui::BaseFeedback::FeedbackPool>().FromMethod([parent](core::DiContainer& c) {
            return std::make_shared<ui::BaseFeedback::FeedbackPool>(c.shared_from_this(), parent, nullptr);
        });
        container->Bind<ui::FeedbackService>().AsSingle();
        store::StoreInstaller::Install(*container);
    }
    template <typename T> T& Inject(T& button) {
        foundation::InjectTreeFrom(button.gameObject(), *container);
        RunFrames(2);
        return button;
    }
    std::string Toast() {
        // When the service has no toast the result is empty text, so a toast that never came fails
        // the comparison instead of dereferencing null.
        auto* toast = container->Resolve<ui::FeedbackService>()->Get<ui::ToastFeedback>();
        return toast ? toast->notificationText->text() : std::string();
    }
};

TEST_F(HomeButtonsTest, TheRestoreToastSaysSuccessOnlyForASuccessfulRestore) {
    struct Case {
        const char* what;
        bool ready;
        std::optional<bool> answer; // none: billing never answers
        const char* toast;
    };
    const Case cases[] = {{"restored", true, true, "restore-success"},
                          {"failed", true, false, "restore-failed"},
                          {"billing not ready", false, std::nullopt, "restore-failed"},
                          {"no answer in time", true, std::nullopt, "restore-failed"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        billing->ready = c.ready;
        // Clearing the callback keeps one case from calling the answer that the previous case's
        // button left behind.
        billing->restoreDone = nullptr;
        billing->restoreInProgress = true;
        auto& button = Inject(store::MakeRestoreButton(canvas->transform(), {0, 0}));
        button.Restore();
        // The second press must not start a second restore: with billing ready the count stays at
        // 1, and with billing not ready it stays at 0.
        button.Restore();
        RunSeconds(0.6);
        EXPECT_EQ(billing->restores, c.ready ? 1 : 0);
        billing->restores = 0;
        // This reads as "ready implies loading". When billing is not ready, either loading state
        // passes.
        EXPECT_TRUE(Loading() || !c.ready);
        if (c.answer && billing->restoreDone) {
            billing->restoreInProgress = false;
            billing->restoreDone(*c.answer);
        }
        // Each case waits past the limit. The silent one needs it to time out, and the answered
        // ones prove that the limit does not replace their toast: "restored" still reads
        // restore-success afterwards.
        RunSeconds(store::RestorePurchasesButtonHandler::RestoreLimitSeconds + 1);
        EXPECT_FALSE(button.IsClicked());
        EXPECT_FALSE(Loading());
        EXPECT_EQ(Toast(), c.toast);
        engine::Object::Destroy(button.gameObject());
    }
}

TEST_F(HomeButtonsTest, TheBundleButtonShowsTheFirstConfiguredBundleNotBought) {
    for (const char* id : {"starterPack", "bundlePack2"})
        billing->catalog.push_back(std::make_shared<storetest::PricedProduct>(
            id, framework::billing::ProductItems{{"gem", 1}},
            framework::billing::ProductProperties{{"type", id == std::string("starterPack") ? "starterPack" : "bundlePack"}}));
    // The order of popupDetails decides, not the catalog: starterPack is shown first, and
    // bundlePack2 follows once starterPack is bought.
    PublishConfigs({{"BundlePopupSettings", R"({"popupDetails":[{"productName":"starterPack"},{"productName":"bundlePack2"},{"productName":"bundlePack"}]})"}});
    auto& button = Inject(store::MakeHomeBundleButton(canvas->transform(), {0, 0}));
    RunSeconds(0.5);
    ASSERT_TRUE(button.ShownBundle());
    EXPECT_EQ(button.ShownBundle()->GetName(), "starterPack");
    EXPECT_NEAR(button.transform().localScale().x, 1, 0.01);

    billing->purchased.insert("starterPack");
    // The purchased set is changed before the refresh is raised, so a listener that reads it
    // during the refresh already finds starterPack bought.
    billing->refresh.Invoke();
    RunSeconds(2);
    EXPECT_EQ(button.ShownBundle()->GetName(), "bundlePack2");

    // Nothing configured: the button stays hidden.
    PublishConfigs({{"BundlePopupSettings", R"({"popupDetails":[]})"}});
    auto& hidden = Inject(store::MakeHomeBundleButton(canvas->transform(), {0, 0}));
    RunSeconds(0.5);
    EXPECT_FALSE(hidden.ShownBundle());
    // Hidden here means a scale of zero, the counterpart of the scale near 1 checked for a shown
    // bundle.
    EXPECT_EQ(hidden.transform().localScale().x, 0);
}

TEST_F(HomeButtonsTest, TheNoAdsButtonAnswersItsOwnPurchaseAndHidesOnceAdsAreGone) {
    auto& button = Inject(store::MakeNoAdsButton(canvas->transform(), {0, 0}));
    button.OnPurchaseButtonPressed();
    // No time passes between the press and this check, so the no-ads button has to send its
    // purchase inside the press itself.
    EXPECT_EQ(billing->bought, std::vector<std::string>{"remove-ads"});
    billing->Succeed("gems_small", "p-1");
    EXPECT_TRUE(button.IsClicked()) << "a gem purchase elsewhere is not its answer";
    billing->Succeed("remove-ads", "p-2");
    EXPECT_FALSE(button.IsClicked());
    EXPECT_FALSE(button.gameObject().activeSelf());
    EXPECT_TRUE(Purchased("remove-ads"));
}

} // namespace
