/*
 * Drives the age and consent dialogs through the real presenters and views, with the services
 * behind them replaced by fakes that count calls. The fixture binds the fakes, then the installer
 * adds the dialogs. Tests resolve a presenter, take the task from ShowWithResultAsync, find the
 * dialog object by name and press its buttons or move its slider; the task completes with the
 * player's answer. The consent dialog also reacts to the application regaining focus, by
 * refreshing the consents. The last test taps links in rich text.
 */
#include <gtest/gtest.h>

#include "core/di/DiContainer.h"
#include "core/log/Log.h"
#include "engine/app/Application.h"
#include "engine/input/InputSceneFixture.h"
#include "engine/text/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Slider.h"
#include "privacy/CustomLinkHandler.h"
#include "privacy/GdprService.h"
#include "privacy/dialogs/CustomAgeCheckPresenter.h"
#include "privacy/dialogs/CustomDialogInstaller.h"
#include "privacy/dialogs/GdprCustomDialogPresenter.h"

using namespace framework::privacy;

namespace {

// Refresh calls one of its two callbacks before it returns, chosen by succeeds. A presenter that
// retried straight from the failure callback would therefore recurse without a pause.
struct RefreshingConsents : IConsentsService {
    bool succeeds = false;
    int refreshes = 0;
    core::Task<void> StartAsync() override { return core::Tasks::CompletedTask(); }
    core::Task<void> RefreshAsync() override { return core::Tasks::CompletedTask(); }
    void Refresh(std::function<void()> ok, std::function<void()> failed) override {
        ++refreshes;
        succeeds ? ok() : failed(); // a missing client fails at once
    }
    bool IsFeatureEligible(Sondel::Consents::Fev) override { return false; }
    bool IsAgeCheckRequired() override { return true; }
    std::optional<Sondel::ConsentRecords::Consent> GetConsent(const std::string&) override { return std::nullopt; }
    core::Task<void> UpdateAnswerAsync(const std::string&, Sondel::ConsentRecords::Answer) override {
        return core::Tasks::CompletedTask();
    }
    core::Task<void> SetPlayerAgeAsync(int) override { return core::Tasks::CompletedTask(); }
    void Dispose() override {}
};

struct NoGdpr : IGdprService {
    int privacy = 0, options = 0;
    core::Task<void> StartAsync() override { return core::Tasks::CompletedTask(); }
    void RedirectToPrivacy() override { ++privacy; }
    void RedirectToOptions() override { ++options; }
};

struct PrivacyDialogsTest : testsupport::InputSceneFixture {
    std::shared_ptr<core::DiContainer> container = core::DiContainer::Create();
    std::shared_ptr<RefreshingConsents> consents = std::make_shared<RefreshingConsents>();
    std::shared_ptr<NoGdpr> gdpr = std::make_shared<NoGdpr>();

    PrivacyDialogsTest() {
        container->Bind<IConsentsService>().FromInstance(consents);
        container->Bind<IGdprService>().FromInstance(gdpr);
        CustomDialogInstaller().InstallBindings(*container);
    }
    // Looks through the live objects of the current world, so a null result also serves as proof
    // that a dialog has been destroyed.
    engine::GameObject* Find(const std::string& name) {
        for (auto* go : engine::World::Current().LiveObjects())
            if (go->name() == name) return go;
        return nullptr;
    }
};

} // namespace

TEST(AgeCheckView, TheSliderMapsToAnAgeRoundingHalvesToEven) {
    EXPECT_EQ(CustomAgeCheckDialogView::AgeAt(0, 90, 1.0f), 90);
    EXPECT_EQ(CustomAgeCheckDialogView::AgeAt(0, 90, 0.0f), 0);
    // Ordinary rounding would give 5 here; with halves going to the even neighbour, 4.5 becomes 4
    // while 5.5 becomes 6.
    EXPECT_EQ(CustomAgeCheckDialogView::AgeAt(0, 9, 0.5f), 4);  // 4.5
    EXPECT_EQ(CustomAgeCheckDialogView::AgeAt(0, 11, 0.5f), 6); // 5.5
    // The lower bound counts: 8 + (90 - 8) * 0.5 = 49.
    EXPECT_EQ(CustomAgeCheckDialogView::AgeAt(8, 90, 0.5f), 49);
}

TEST_F(PrivacyDialogsTest, TheAgeDialogIsHiddenUntilShownAndGivesTheFirstContinue) {
    auto presenter = container->Resolve<IAgeCheckPresenter>();
    auto* dialog = Find("AgeCheckDialog");
    ASSERT_NE(dialog, nullptr);
    RunFrames(1);
    // Resolving the presenter has already created the dialog; it is kept invisible through its
    // alpha until shown.
    EXPECT_EQ(dialog->GetComponent<engine::CanvasGroup>()->alpha(), 0.0f);
    auto* label = dialog->GetComponentInChildren<CustomAgeCheckDialogView>()->ageLabel;
    EXPECT_EQ(label->text(), "16");

    auto answer = presenter->ShowWithResultAsync();
    EXPECT_EQ(dialog->GetComponent<engine::CanvasGroup>()->alpha(), 1.0f);
    auto* view = dialog->GetComponent<CustomAgeCheckDialogView>();
    view->slider->setValue(1.0f);
    // The plus sign belongs to the label only; the result for the top of the range is the plain
    // number 90.
    EXPECT_EQ(label->text(), "90+");
    view->buttonContinue->Press();
    // Moves to age 0 before the second press, so that a result overwritten by it would be noticed.
    view->slider->setValue(0.0f);
    view->buttonContinue->Press(); // only the first press counts
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_EQ(answer.Result(), 90);
    RunFrames(1);
    EXPECT_EQ(Find("AgeCheckDialog"), nullptr); // hidden: destroyed
}

TEST_F(PrivacyDialogsTest, ComingBackRefreshesAndClosesWithFalseButAFailingRefreshBacksOffAndGivesUp) {
    consents->succeeds = false;
    auto presenter = std::dynamic_pointer_cast<GdprCustomDialogPresenter>(container->Resolve<IGdprPresenter>());
    auto answer = presenter->ShowWithResultAsync();
    auto* view = Find("GdprDialog")->GetComponent<CustomGdprDialogView>();
    view->buttonOptions->Press();
    view->buttonPrivacyNotice->Press();
    // Both buttons only redirect; the dialog stays open, as the unfinished task further down
    // confirms.
    EXPECT_EQ(gdpr->options, 1);
    EXPECT_EQ(gdpr->privacy, 1);

    core::LogCapture capture;
    engine::SceneManager::BroadcastApplicationFocus(true);
    EXPECT_EQ(consents->refreshes, 1);
    RunFrames(30); // no retry at once: the client is missing, a busy loop would spin
    EXPECT_EQ(consents->refreshes, 1);
    // The waits between retries double: 1, 2 and 4 seconds, with one second to spare.
    loop.RunSeconds(1 + 2 + 4 + 1);
    EXPECT_EQ(consents->refreshes, 1 + GdprCustomDialogPresenter::MaxRefreshRetries);
    EXPECT_TRUE(capture.Contains(core::LogSeverity::Warning, "the consents could not be refreshed"));
    // Long enough for a further doubled wait of 8 seconds to run out, so a retry beyond the limit
    // would show in the count.
    loop.RunSeconds(20);
    EXPECT_EQ(consents->refreshes, 1 + GdprCustomDialogPresenter::MaxRefreshRetries);
    EXPECT_FALSE(answer.IsCompleted()); // the dialog stays for the player

    // Giving up is not final: the next return of focus starts a new attempt. A refresh that
    // succeeds closes the dialog with false, because the player did not press accept.
    consents->succeeds = true;
    engine::SceneManager::BroadcastApplicationFocus(true);
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_FALSE(answer.Result());
}

TEST_F(PrivacyDialogsTest, AcceptingGivesTrueOnce) {
    auto presenter = container->Resolve<IGdprPresenter>();
    auto answer = presenter->ShowWithResultAsync();
    auto* view = Find("GdprDialog")->GetComponent<CustomGdprDialogView>();
    view->buttonAccept->Press();
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_TRUE(answer.Result());
    // The consents would fail here, as succeeds is still false, but the count shows they are not
    // even asked.
    engine::SceneManager::BroadcastApplicationFocus(true); // after the result: nothing more
    EXPECT_EQ(consents->refreshes, 0);
}

TEST_F(PrivacyDialogsTest, ALinkOpensWhatItNamesAndATapBesideItOpensNothing) {
    auto& canvas = MakeCanvas("canvas");
    // Builds a text 800 wide and 100 high with its corner at (100, y), so the two texts cover
    // separate bands and a tap meets one of them at most.
    auto makeText = [&](const std::string& name, float y, const std::string& content) {
        auto& object = MakeRect(canvas, name, {100, y, 800, 100});
        auto& text = object.AddComponent<engine::Text>();
        text.setFontSize(40);
        text.setRichText(true);
        text.setText(content);
        object.AddComponent<CustomLinkHandler>();
    };
    makeText("named", 100, R"(<link="https://pellum.example/terms">the terms of service</link>)");
    makeText("empty", 400, R"(<link="">no address</link>)");
    // Gives the texts a frame before they are tapped.
    RunFrames(1);
    // The list belongs to the application, not to this test, so entries from earlier tests are
    // removed first.
    engine::Application::ClearOpenedUrls();
    TapScreen({150, 180});
    EXPECT_EQ(engine::Application::OpenedUrls(), std::vector<std::string>{"https://pellum.example/terms"});
    TapScreen({800, 110}); // inside the text, outside its link
    TapScreen({150, 480}); // a link without an address
    // Still the one address from the first tap: neither of the other two added an entry.
    EXPECT_EQ(engine::Application::OpenedUrls().size(), 1u);
}
