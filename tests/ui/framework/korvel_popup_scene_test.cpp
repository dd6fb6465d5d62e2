/*
 * Runs the framework's popups on a real popup canvas and handler, with a fake gateway behind them.
 * A test asks the handler to show a popup type; the handler builds it from a matching template, or
 * reuses the instance it already has, and returns it or null. The popup then scales in, and its
 * Init runs in a later frame, so tests step the scene before they rely on what Init sets up.
 * Pressing buttons or closing hides the popup's object without destroying it. Log lines, the
 * signal bus, the configs and the settings are shared by the fixture, and the provider buttons and
 * the presenter reach popups through the same handler.
 */
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/di/DiContainer.h"
#include "core/json/JsonReader.h"
#include "core/signals/SignalBus.h"
#include "core/tasks/TaskCompletionSource.h"
#include "engine/app/Application.h"
#include "engine/loop/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "foundation/application/FakeGateway.h"
#include "framework/config/KorvelFrameworkConfigs.h"
#include "framework/logging/KorvelLog.h"
#include "framework/session/BannedPlayerText.h"
#include "framework/settings/KorvelFrameworkSettings.h"
#include "support/SceneFixture.h"
#include "ui/framework/AuthenticationPopups.h"
#include "ui/framework/BannedPlayerPopup.h"
#include "ui/framework/ConfirmationPopup.h"
#include "ui/framework/ConflictPopup.h"
#include "ui/framework/ForceUpdatePopup.h"
#include "ui/framework/FrameworkPopupPresenter.h"
#include "ui/framework/InfoPopup.h"
#include "ui/framework/KorvelPopupCanvas.h"
#include "ui/framework/KorvelPopupHandler.h"
#include "ui/framework/KorvelPopupInstaller.h"
#include "ui/framework/KorvelPopupOnCloseSignal.h"
#include "ui/framework/MultiButtonPopup.h"
#include "ui/framework/ProviderButtonHandlers.h"

namespace framework {
namespace {
using namespace std::chrono;

// A popup type the handler has no template for.
class UnlistedPopup : public KorvelPopup {
protected:
    void Init() override {}
};

// Counts its Init; B derives from A, so a B template can stand in for an A.
class CountingPopupA : public KorvelPopup {
public:
    int inits = 0;

protected:
    void Init() override { ++inits; }
};
class CountingPopupB : public CountingPopupA {};

// With a background the popup gets the full frame, so its background fades while a separate
// content scales. Without one the root itself is the scaled content.
template <typename T> engine::TemplateBuilder BareTemplate(bool withBackground) {
    return [withBackground](engine::GameObject& root) {
        MakePopupRoot(root);
        auto& popup = root.AddComponent<T>();
        if (withBackground) BuildPopupFrame(popup, {400, 400});
    };
}

class KorvelPopupTest : public testsupport::SceneFixture {
protected:
    // The order matters. Bus, configs, settings and gateway are bound before the installer runs
    // and before the handler is injected from the container. The handler is bound last, once
    // built, so that objects injected later, such as the provider buttons, can resolve it.
    KorvelPopupTest() {
        loop.clock().SetUtcStart(Now);
        // Opened addresses are recorded instead of launched, so the store button can be pressed
        // and checked.
        engine::Application::SetUrlOpenMode(engine::UrlOpenMode::Record);
        // Lines are stored as tag, colon, message. Expected strings in the tests must include the
        // tag, even when the message repeats it.
        logHandle = KorvelLog::OnLog.Add(
            [this](const std::string& tag, const std::string& message) { log.push_back(tag + ": " + message); });
        container->Bind<core::SignalBus>().FromInstance(bus).AsSingle();
        container->Bind<KorvelFrameworkConfigs>().FromInstance(configs).AsSingle();
        container->Bind<KorvelFrameworkSettings>().FromInstance(settings).AsSingle();
        container->Bind<IKorvelFrameworkGateway>().FromInstance(gateway).AsSingle();
        KorvelPopupInstaller::Install(*container);
        handler = &BuildKorvelPopupCanvas();
        handler->InjectFrom(*container);
        // The scene made the handler, so the container is given a shared pointer obtained from the
        // object itself. Wrapping the raw pointer in a new shared_ptr would create a second owner
        // and delete it twice.
        container->Bind<KorvelPopupHandler>()
            .FromInstance(std::static_pointer_cast<KorvelPopupHandler>(handler->shared_from_this()))
            .AsSingle();
    }
    ~KorvelPopupTest() override {
        // The record of opened addresses is static and would otherwise carry over into the next
        // test.
        engine::Application::ClearOpenedUrls();
    }

    // A null button counts as not visible, and so does a button whose own object is active under
    // an inactive parent.
    static bool Visible(const engine::Button* button) {
        return button && button->gameObject().activeInHierarchy();
    }
    // Matches a whole stored line, tag included, not a part of one.
    bool Logged(const std::string& line) const {
        return std::find(log.begin(), log.end(), line) != log.end();
    }

    // A fixed start for the clock, so the remaining time of a ban, and the text made from it, come
    // out the same on each run.
    static inline const Sondel::DateTimeOffset Now =
        time_point_cast<milliseconds>(sys_days{year{2026} / 3 / 14} + hours{9});

    std::shared_ptr<core::DiContainer> container = core::DiContainer::Create();
    std::shared_ptr<core::SignalBus> bus = std::make_shared<core::SignalBus>();
    std::shared_ptr<KorvelFrameworkConfigs> configs = std::make_shared<KorvelFrameworkConfigs>();
    std::shared_ptr<KorvelFrameworkSettings> settings = std::make_shared<KorvelFrameworkSettings>();
    std::shared_ptr<testsupport::FakeGateway> gateway = std::make_shared<testsupport::FakeGateway>();
    KorvelPopupHandler* handler = nullptr;
    std::vector<std::string> log;
    // Declared after the log, so it is destroyed first, while the vector its callback writes to is
    // still alive.
    core::Subscription logHandle;
};

TEST_F(KorvelPopupTest, ShowOfATypeWithoutTemplateLogsAndReturnsNull) {
    EXPECT_EQ(handler->Show<UnlistedPopup>(), nullptr);
    EXPECT_TRUE(Logged("KorvelPopupHandler: Popup of type UnlistedPopup not found in the popup templates list."));
    // A failed Show must not leave an entry among the active popups.
    EXPECT_TRUE(handler->GetAllActivePopups().empty());
}

TEST_F(KorvelPopupTest, TheInstallerDeclaresTheCloseSignalOnlyOnce) {
    // Installed a second time over a bus that already has the signal: no failure, one declaration.
    auto again = core::DiContainer::Create();
    again->Bind<core::SignalBus>().FromInstance(bus).AsSingle();
    EXPECT_NO_THROW(KorvelPopupInstaller::Install(*again));
    EXPECT_TRUE(bus->IsDeclared<KorvelPopupOnCloseSignal>());
    // The second container still gets its own factory, although the signal declaration was
    // skipped.
    EXPECT_NE(again->TryResolve<KorvelPopup::Factory>(), nullptr);
}

TEST_F(KorvelPopupTest, ShowScalesInWithOvershootFadesTheBackgroundAndKeepsOnePopupPerType) {
    std::vector<KorvelPopup*> closed;
    // The subscription lasts as long as this token, so it is kept until the end of the test.
    auto closeToken = bus->Subscribe<KorvelPopupOnCloseSignal>(
        [&](const KorvelPopupOnCloseSignal& s) { closed.push_back(s.popup); });
    handler->AddTemplate<CountingPopupA>(BareTemplate<CountingPopupA>(true));

    auto* popup = handler->Show<CountingPopupA>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(&popup->transform().parent()->gameObject(), &handler->gameObject());
    EXPECT_EQ(popup->signalBus(), bus);
    ASSERT_NE(popup->background, nullptr);
    // A byte alpha of 160 as a fraction, about 0.627: the fade ends there and not at fully opaque.
    const float targetAlpha = 160.0f / 255.0f;
    // No frame has run yet, so both animated values must already be at their start, or the popup
    // would flash at full size.
    EXPECT_FLOAT_EQ(popup->popupContent->localScale().x, 0.0f);
    EXPECT_FLOAT_EQ(popup->background->alpha(), 0.0f);

    float largest = 0;
    // The overshoot lasts only some frames, so the largest scale is tracked frame by frame. The
    // background is checked in the same loop because its fade must not overshoot; the small margin
    // allows for float rounding.
    for (int frame = 0; frame < 30; ++frame) {
        RunFrames(1);
        largest = std::max(largest, popup->popupContent->localScale().x);
        EXPECT_LE(popup->background->alpha(), targetAlpha + 1e-6f);
    }
    EXPECT_GT(largest, 1.0f) << "ease-out-back overshoots before it settles";
    EXPECT_FLOAT_EQ(popup->popupContent->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(popup->popupContent->localScale().z, 1.0f);
    EXPECT_FLOAT_EQ(popup->background->alpha(), targetAlpha);
    EXPECT_FALSE(popup->IsAnimating());
    EXPECT_EQ(popup->inits, 1);

    // Shown already: the same popup, no new animation.
    EXPECT_EQ(handler->Show<CountingPopupA>(), popup);
    // A repeated Show of an active popup must not restart the scale from zero under the player's
    // eyes.
    EXPECT_FALSE(popup->IsAnimating());

    popup->Close();
    EXPECT_FALSE(popup->gameObject().activeSelf());
    // One entry: the close signal was fired once and carried this popup.
    EXPECT_EQ(closed, std::vector<KorvelPopup*>{popup});
    EXPECT_EQ(handler->GetActivePopup<CountingPopupA>(), nullptr);

    // Shown again: the same instance animates again; Init does not run a second time.
    EXPECT_EQ(handler->Show<CountingPopupA>(), popup);
    EXPECT_TRUE(popup->IsAnimating());
    RunSeconds(0.5);
    // Reuse restarts the animation but not Init, so anything Init hooks up is not hooked a second
    // time.
    EXPECT_EQ(popup->inits, 1);
    EXPECT_FLOAT_EQ(popup->background->alpha(), targetAlpha);
}

TEST_F(KorvelPopupTest, ASubclassTemplateFitsTheBaseAndIsFiledUnderTheRequestedType) {
    // Clearing the list leaves just the two templates added below, whose order decides the match.
    handler->settings.popupTemplates.clear();
    // This B template comes first and fits a request for A, since B derives from A. Show of A
    // therefore yields a B even though an exact A template follows.
    handler->AddTemplate<CountingPopupB, CountingPopupA>(BareTemplate<CountingPopupB>(false));
    handler->AddTemplate<CountingPopupA>(BareTemplate<CountingPopupA>(false));

    auto* asA = handler->Show<CountingPopupA>();
    ASSERT_NE(asA, nullptr);
    EXPECT_NE(dynamic_cast<CountingPopupB*>(asA), nullptr);
    auto* asB = handler->Show<CountingPopupB>();
    ASSERT_NE(asB, nullptr);
    // The first B was filed under A, the type asked for, so a request for B finds nothing active
    // and builds another. The cast makes both pointers the same type for the comparison.
    EXPECT_NE(static_cast<CountingPopupA*>(asB), asA) << "a second B, filed under B";
    EXPECT_EQ(handler->GetAllActivePopups().size(), 2u);

    handler->CloseAllPopups();
    EXPECT_TRUE(handler->GetAllActivePopups().empty());
    // Nothing shown: Hide does nothing, for a closed type or one never shown.
    handler->Hide<CountingPopupA>();
    handler->Hide<UnlistedPopup>();
    EXPECT_FALSE(asA->gameObject().activeSelf());
}

TEST_F(KorvelPopupTest, APopupWithoutBackgroundOnlyScalesAndACloseMidwayStopsIt) {
    handler->AddTemplate<CountingPopupA>(BareTemplate<CountingPopupA>(false));
    auto* popup = handler->Show<CountingPopupA>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->popupContent, &popup->transform());
    // Three frames are too few for the scale to finish, so the close below really interrupts it.
    RunFrames(3);
    EXPECT_TRUE(popup->IsAnimating());
    popup->Close();
    EXPECT_FALSE(popup->IsAnimating());
    const float scaleAtClose = popup->transform().localScale().x;
    // If the animation were still running, twenty frames would move the scale away from the value
    // taken at the close.
    RunFrames(20);
    EXPECT_FLOAT_EQ(popup->transform().localScale().x, scaleAtClose);
    EXPECT_FALSE(popup->gameObject().activeSelf());
}

TEST_F(KorvelPopupTest, ConfirmationButtonsRunTheirActionThenClose) {
    auto* popup = handler->Show<ConfirmationPopup>();
    ASSERT_NE(popup, nullptr);
    RunFrames(2);
    int confirms = 0, rejects = 0;
    // An absent title or description leaves the current text alone. The first call sets the title
    // and the second the description, so both are present afterwards.
    popup->Initialize([&] { ++confirms; }, [&] { ++rejects; }, std::string("Title"), std::nullopt);
    // Initialising twice must not stack the handlers.
    popup->Initialize([&] { ++confirms; }, [&] { ++rejects; }, std::nullopt, std::string("<i>as typed</i>"));
    EXPECT_EQ(popup->titleText->text(), "Title");
    EXPECT_EQ(popup->descriptionText->text(), "<i>as typed</i>");
    // Rich text is off, so the tags are shown as characters.
    EXPECT_FALSE(popup->descriptionText->richText());

    popup->confirmButton->Press();
    // Were the handlers stacked by the two calls, one press would count 2.
    EXPECT_EQ(confirms, 1);
    EXPECT_FALSE(popup->gameObject().activeSelf());

    // Shown again without Initialize: the reused popup still has the handlers it was given before.
    handler->Show<ConfirmationPopup>();
    popup->rejectButton->Press();
    EXPECT_EQ(rejects, 1);
    EXPECT_FALSE(popup->gameObject().activeSelf());

    handler->Show<ConfirmationPopup>();
    popup->closeButton->Press();
    // The close button runs neither action, so the sum stays at the one confirm and one reject
    // from before.
    EXPECT_EQ(confirms + rejects, 2);
    EXPECT_FALSE(popup->gameObject().activeSelf());
}

TEST_F(KorvelPopupTest, InfoAndMultiButtonPopups) {
    auto* info = handler->Show<InfoPopup>();
    ASSERT_NE(info, nullptr);
    int pressed = 0;
    info->Initialize("Heads up", "Something happened", [&] { ++pressed; });
    EXPECT_EQ(info->titleText->text(), "Heads up");
    // No frame has run since Show, so the button already works from Initialize alone, without
    // waiting for Init.
    info->button->Press();
    EXPECT_EQ(pressed, 1);
    EXPECT_FALSE(info->gameObject().activeSelf());

    auto* multi = handler->Show<MultiButtonPopup>();
    ASSERT_NE(multi, nullptr);
    RunFrames(2); // Init hooks the close button
    multi->Initialize("Pick", "one or more");
    std::vector<std::string> clicked;
    auto* first = multi->AddButton("First", [&] { clicked.push_back("first"); });
    auto* second = multi->AddButton("Second", [&] { clicked.push_back("second"); });
    auto* silent = multi->AddButton("Silent");
    ASSERT_TRUE(first && second && silent);
    // The list keeps the order of adding, and includes a button that was given no action.
    EXPECT_EQ(multi->AddedButtons(), (std::vector<engine::Button*>{first, second, silent}));
    EXPECT_EQ(second->GetComponentInChildren<engine::Text>()->text(), "Second");
    // Sibling order follows the order of adding, and sibling order is what a layout goes by.
    EXPECT_LT(second->transform().GetSiblingIndex(), silent->transform().GetSiblingIndex());
    // Pressed out of order, so the recorded clicks prove that each action belongs to its own
    // button.
    second->Press();
    first->Press();
    silent->Press();
    EXPECT_EQ(clicked, (std::vector<std::string>{"second", "first"}));
    EXPECT_TRUE(multi->gameObject().activeSelf()) << "an added button leaves the popup open";
    multi->closeButton->Press();
    EXPECT_FALSE(multi->gameObject().activeSelf());

    // Without a prefab AddButton must return null and log, not fail. The name appears twice in the
    // line because it is both the tag and the start of the message.
    multi->buttonPrefab = nullptr;
    EXPECT_EQ(multi->AddButton("Orphan"), nullptr);
    EXPECT_TRUE(Logged("MultiButtonPopup: MultiButtonPopup: ButtonPrefab or ButtonsContainer not set."));
}

TEST_F(KorvelPopupTest, ForceUpdateOpensTheStoreAndIsOnlyDismissableWhenNotForced) {
    settings->AppleStoreId = "123456";
    engine::Application::SetIdentifier("com.example.pellum");
    // Both values run through the same steps; what differs is the title and whether the reject
    // button can be seen.
    for (const bool forced : {true, false}) {
        SCOPED_TRACE(forced);
        // The entry holds a single key, so the other fields of the config data are left to the
        // JSON reader's handling of absent ones.
        core::Json entry = core::Json::object();
        entry["forceToUpdate"] = forced;
        // The data is set before Show, so it is in place when Init reads it in the frames that
        // follow.
        configs->SetData(std::make_shared<KorvelFrameworkConfigData>(
            core::FromJson<KorvelFrameworkConfigData>(entry, "KorvelFrameworkConfigData")));
        auto* popup = handler->Show<ForceUpdatePopup>();
        ASSERT_NE(popup, nullptr);
        RunFrames(2);
        EXPECT_EQ(popup->titleText->text(), forced ? "Update Required" : "Update Available");
        EXPECT_EQ(popup->StoreLink().iOS, "https://apps.apple.com/us/app/id123456");
        EXPECT_EQ(popup->StoreLink().android, "https://play.google.com/store/apps/details?id=com.example.pellum");
        EXPECT_TRUE(Visible(popup->confirmButton));
        EXPECT_EQ(Visible(popup->rejectButton), !forced);

        // Cleared in each round, or the second press would find two recorded addresses.
        engine::Application::ClearOpenedUrls();
        popup->confirmButton->Press();
        ASSERT_EQ(engine::Application::OpenedUrls().size(), 1u);
        EXPECT_EQ(engine::Application::OpenedUrls()[0], popup->StoreLink().Value());
        EXPECT_TRUE(popup->gameObject().activeSelf()) << "the update button leaves the popup open";
        // The next case needs a fresh popup, whose Init runs again.
        engine::World::Current().Destroy(popup->gameObject());
        // A frame lets the destruction take effect before the next round asks for the same type.
        RunFrames(1);
    }
}

TEST_F(KorvelPopupTest, TheConflictKeepsThePlayersFirstChoice) {
    auto source = std::make_shared<core::TaskCompletionSource<CloudProgress>>();
    auto* popup = handler->Show<ConflictPopup>();
    ASSERT_NE(popup, nullptr);
    popup->Initialize("account-7", source);
    EXPECT_EQ(popup->titleText->text(), ConflictPopup::Title);
    // Reject stands for the cloud's progress and confirm for the device's, so the first press
    // completes the source with Remote.
    popup->rejectButton->Press();
    ASSERT_TRUE(source->IsCompleted());
    EXPECT_EQ(source->GetTask().Result(), CloudProgress::Remote);
    EXPECT_TRUE(Logged("ConflictPopup: User selected Cloud Progress"));
    EXPECT_FALSE(popup->gameObject().activeSelf());

    // The popup is reused with the same source, which is already completed. The second choice is
    // logged, but the result stays Remote, since a completed source keeps its first result.
    handler->Show<ConflictPopup>();
    popup->confirmButton->Press();
    EXPECT_TRUE(Logged("ConflictPopup: User selected Local Progress"));
    EXPECT_EQ(source->GetTask().Result(), CloudProgress::Remote);
}

TEST_F(KorvelPopupTest, TheSignInChainOpensLinkingOrSignOut) {
    auto* account = handler->Show<AuthenticationPopup>();
    ASSERT_NE(account, nullptr);
    RunFrames(2);
    account->confirmButton->Press();
    EXPECT_FALSE(account->gameObject().activeSelf());
    // The linking popup is active as soon as the press returns; no frame is needed in between.
    ASSERT_NE(handler->GetActivePopup<LinkingPopup>(), nullptr);
    RunFrames(1); // its close button is hooked when it starts
    handler->GetActivePopup<LinkingPopup>()->closeButton->Press();
    RunFrames(1);

    // The account popup was only hidden, so the pointer from the first Show still refers to the
    // instance shown here.
    handler->Show<AuthenticationPopup>();
    account->rejectButton->Press();
    auto* logout = handler->GetActivePopup<LogoutPopup>();
    ASSERT_NE(logout, nullptr);
    RunFrames(2);
    logout->confirmButton->Press();
    // Confirming the sign-out closes its popup and opens no other.
    EXPECT_TRUE(handler->GetAllActivePopups().empty());
}

TEST_F(KorvelPopupTest, ProviderButtonsShowTheirProviderAndTheStatusAndConflictPopups) {
    auto& object = engine::GameObject::Create("ProviderButton");
    auto& login = object.AddComponent<LoginButtonHandler>();
    auto& logo = engine::GameObject::Create("Logo", &object.transform()).AddComponent<engine::Image>();
    auto& name = engine::GameObject::Create("Name", &object.transform()).AddComponent<engine::Text>();
    // The image and the text are wired by hand before the injection, as there is no template for
    // this object.
    login.providerLogoImage = &logo;
    login.providerNameText = &name;
    login.useText = true;
    login.InjectFrom(*container);

    struct Case {
        Sondel::NetworkProvider provider;
        std::string name;
        bool hasIcon;
    };
    // A provider with no entry of its own, such as Steam, and a number outside the enum's named
    // values both fall back to the name None without an icon.
    const std::vector<Case> cases = {
        {Sondel::NetworkProvider::ProviderFacebook, "Facebook", true},
        {Sondel::NetworkProvider::ProviderDummy, "Editor", true},
        {Sondel::NetworkProvider::ProviderGoogle, "Google", true},
        {Sondel::NetworkProvider::ProviderSignInWithApple, "Apple", true},
        {Sondel::NetworkProvider::ProviderSteam, "None", false},
        {static_cast<Sondel::NetworkProvider>(42), "None", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        // Log and sprite are cleared for each case. Otherwise the icon left by Apple would still
        // be there for Steam and look like a loaded one.
        logo.setSprite(nullptr);
        login.SetProvider(c.provider);
        EXPECT_EQ(name.text(), c.name);
        EXPECT_EQ(logo.sprite() != nullptr, c.hasIcon);
        EXPECT_EQ(Logged("BaseProviderButtonHandler: Failed to load sprite for provider: None"), !c.hasIcon);
    }

    auto* info = handler->Show<InfoPopup>();
    // The info popup is open at this point to prove that showing a status closes what else is
    // active.
    login.ShowStatusPopup("Done", "Signed in");
    EXPECT_FALSE(info->gameObject().activeSelf()) << "every other framework popup closes";
    auto* status = handler->GetActivePopup<AuthenticationStatusPopup>();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->descriptionText->text(), "Signed in");

    auto source = std::make_shared<core::TaskCompletionSource<CloudProgress>>();
    // The conflict popup replaces the status popup, and the source stays pending until the player
    // presses one of its buttons.
    login.OnConflict("account-9", source);
    EXPECT_FALSE(status->gameObject().activeSelf());
    auto* conflict = handler->GetActivePopup<ConflictPopup>();
    ASSERT_NE(conflict, nullptr);
    EXPECT_EQ(conflict->ConflictedSondelID(), "account-9");
    EXPECT_FALSE(source->IsCompleted());
}

TEST_F(KorvelPopupTest, ProviderButtonsWithoutHandlerKeepTheDevicesProgress) {
    auto& login = engine::GameObject::Create("ProviderButton").AddComponent<LoginButtonHandler>();
    login.InjectFrom(*container);
    // Destroyed after the injection, so the button once had a handler and must notice that it is
    // gone.
    engine::World::Current().Destroy(handler->gameObject());
    RunFrames(1);

    auto source = std::make_shared<core::TaskCompletionSource<CloudProgress>>();
    login.OnConflict("account-9", source);
    ASSERT_TRUE(source->IsCompleted());
    // With nobody to ask, the conflict is settled as Local at once. Leaving the source pending
    // would keep its waiter blocked for good.
    EXPECT_EQ(source->GetTask().Result(), CloudProgress::Local);
    EXPECT_TRUE(Logged("BaseProviderButtonHandler: _popupHandler is null"));

    auto& unbuilt = engine::GameObject::Create("Unbuilt").AddComponent<LinkButtonHandler>();
    // The first dependency is left empty, and the call must throw instead of leaving a half-built
    // button behind.
    EXPECT_THROW(unbuilt.Construct({}, core::Optional<KorvelPopupHandler>(container->Resolve<KorvelPopupHandler>())),
                 std::invalid_argument);
}

TEST_F(KorvelPopupTest, ProviderButtonsWaitForTheFrameworkAfterTakingTheirProvider) {
    // The gateway stays unready at first, so the provider is set while the framework cannot yet
    // serve the button.
    gateway->ready = false;
    auto& link = engine::GameObject::Create("ProviderButton").AddComponent<LinkButtonHandler>();
    link.InjectFrom(*container);
    const auto first = link.RefreshToken();
    // Asking for a new token cancels the one before it, so work started under the first request
    // stops when a second begins.
    const auto second = link.RefreshToken();
    EXPECT_TRUE(first.IsCancellationRequested());
    EXPECT_FALSE(second.IsCancellationRequested());
    link.SetProvider(Sondel::NetworkProvider::ProviderGoogle);
    // Three frames pass while the button waits, then one with the gateway ready, so both sides of
    // the wait are run.
    RunFrames(3);
    gateway->ready = true;
    RunFrames(1);
    engine::World::Current().Destroy(link.gameObject());
    RunFrames(1);
    // The token was copied out earlier, so it can still be read after its button has been
    // destroyed.
    EXPECT_TRUE(second.IsCancellationRequested()) << "its operations end with it";
}

TEST_F(KorvelPopupTest, BannedPopupShowsTheReasonLiterallyAndHasNoButtons) {
    struct Case {
        std::string reason;
        std::optional<Sondel::DateTimeOffset> until; // none: no ban details were given
        std::string expected;
    };
    // The remaining time is given in whole units of the largest one that fits: 3 days and 2 hours
    // reads as 3 day(s). The minimum date stands for a ban without end.
    const std::vector<Case> cases = {
        {"<b>Cheating</b>", Now + days{3} + hours{2}, "Ban expires in 3 day(s)."},
        {"", Sondel::DateTimeOffsetMinValue, "This is a permanent ban."},
        // Shown without details, the popup still tells a permanent ban.
        {"", std::nullopt, "This is a permanent ban."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason + c.expected);
        auto* popup = handler->Show<BannedPlayerPopup>();
        ASSERT_NE(popup, nullptr);
        // The details go in before the first frame, because the text is made when Init runs.
        if (c.until) popup->SetBanInfo(c.reason, *c.until);
        RunFrames(2);

        EXPECT_EQ(popup->titleText->text(), BannedPlayerTitle);
        EXPECT_NE(popup->descriptionText->text().find(c.expected), std::string::npos)
            << popup->descriptionText->text();
        // The reason must appear with its tags intact, which together with rich text being off
        // means a player sees exactly what was typed.
        if (!c.reason.empty())
            EXPECT_NE(popup->descriptionText->text().find("Reason: <b>Cheating</b>"), std::string::npos);
        EXPECT_FALSE(popup->descriptionText->richText());
        EXPECT_FALSE(Visible(popup->confirmButton));
        EXPECT_FALSE(Visible(popup->rejectButton));
        EXPECT_FALSE(Visible(popup->closeButton));
        // The popup itself must be active, or the three hidden buttons above would prove nothing.
        EXPECT_TRUE(popup->gameObject().activeInHierarchy());

        // A reused popup would bring its earlier reason into the next case and would not run Init
        // again.
        engine::World::Current().Destroy(popup->gameObject());
        RunFrames(1);
    }
}

TEST_F(KorvelPopupTest, PresenterShowsTheBannedPopup) {
    FrameworkPopupPresenter presenter(handler);
    // True means that a popup was shown. 5 hours and 30 minutes is under a day, so the text below
    // counts hours and drops the half hour.
    EXPECT_TRUE(presenter.ShowBan("Fraud", Now + hours{5} + minutes{30}));
    auto* popup = handler->GetActivePopup<BannedPlayerPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->banReason, "Fraud");
    RunFrames(2);
    EXPECT_NE(popup->descriptionText->text().find("Ban expires in 5 hour(s)."), std::string::npos);
}

TEST_F(KorvelPopupTest, PresenterShowsTheStartUpErrorWithOnlyARetry) {
    FrameworkPopupPresenter presenter(handler);
    int retries = 0;
    // The start-up error reuses the confirmation popup, with the callback on its confirm button.
    EXPECT_TRUE(presenter.ShowLoadingError([&] { ++retries; }));
    auto* popup = handler->GetActivePopup<ConfirmationPopup>();
    ASSERT_NE(popup, nullptr);
    RunFrames(2);
    EXPECT_EQ(popup->titleText->text(), FrameworkPopupPresenter::LoadingErrorTitle);
    EXPECT_TRUE(Visible(popup->confirmButton));
    EXPECT_FALSE(Visible(popup->rejectButton));
    // Reject and close are hidden, so the player cannot dismiss the error without retrying.
    EXPECT_FALSE(Visible(popup->closeButton));
    EXPECT_EQ(popup->confirmButton->GetComponentInChildren<engine::Text>()->text(), "Retry");
    // The press runs the callback once and closes the popup, so a retry that fails again can show
    // it anew.
    popup->confirmButton->Press();
    EXPECT_EQ(retries, 1);
    EXPECT_FALSE(popup->gameObject().activeSelf());
}

TEST_F(KorvelPopupTest, PresenterFailsWithoutTemplateOrHandler) {
    // With no templates the handler's Show returns null, which the presenter must pass on as false
    // so that its caller knows nothing is on screen.
    handler->settings.popupTemplates.clear();
    FrameworkPopupPresenter presenter(handler);
    EXPECT_FALSE(presenter.ShowBan("Fraud", Now + hours{5}));
    EXPECT_FALSE(presenter.ShowLoadingError([] {}));

    // The presenter was made while the handler was alive and outlives it here. The next call must
    // report false instead of using the destroyed handler.
    engine::World::Current().Destroy(handler->gameObject());
    RunFrames(1);
    EXPECT_FALSE(presenter.ShowBan("Fraud", Now + hours{5}));
}

} // namespace
} // namespace framework
