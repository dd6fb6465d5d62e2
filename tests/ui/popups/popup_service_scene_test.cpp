/*
 * Scene tests that drive the popup service through showing, creating, finding and hiding popups,
 * and check what it does when no template fits. The fixture binds the settings and a context
 * holding an outer and an inner container, then builds the service from the outer one and gives it
 * a canvas. Each test starts a Show, Create or Hide task, steps simulated time, and reads the
 * task, the popup's state and the service's list. Popups destroy themselves after disappearing, so
 * a raw pointer says nothing about whether the popup still exists; the tests keep an ObjectRef
 * where that matters. Log lines are gathered through a hook, so that a lookup failure can be
 * checked by its message.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/di/DiContainer.h"
#include "core/log/Log.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/widgets/Button.h"
#include "foundation/root/ContextService.h"
#include "support/SceneFixture.h"
#include "ui/audio/SoundService.h"
#include "ui/panels/FadePanelExtension.h"
#include "ui/popups/PopupService.h"

namespace {

using ui::UIState;

// A collaborator that only the game scene's container binds.
struct ScoreBoard {
    int score = 0;
};

// Shows which container built it: a board equal to the fixture's can come only from the inner
// container, where ScoreBoard is bound.
class ScorePopup : public ui::BasePopup {
public:
    std::shared_ptr<ScoreBoard> board;
    void Construct(core::Optional<ScoreBoard> scoreBoard) { board = scoreBoard.Ptr(); }

protected:
    // Here *this has the static type ScorePopup, the type that declares Construct, so the
    // container is handed the derived popup and not just a BasePopup.
    void InjectPopup(core::DiContainer& container) override { container.Inject(*this); }
};
// Has no template in the fixture's settings, so tests can use it for the missing case and for
// lookups outside the settings list.
class NoticePopup : public ui::BasePopup {};
class OfferPopup : public ui::BasePopup {};

// Returns a builder that captures nothing, so it can run many times and each run makes a separate
// popup tree on the root it is given. The canvas group and fade extension are added before the
// popup component, so they are already on the object when the popup is added. The background
// button is assigned afterwards, because the popup has to exist to receive it.
template <typename T> engine::TemplateBuilder PopupBuilder() {
    return [](engine::GameObject& root) {
        engine::StretchToParent(root.AddComponent<engine::RectTransform>());
        root.AddComponent<engine::CanvasGroup>();
        root.AddComponent<ui::FadePanelExtension>();
        auto& popup = root.AddComponent<T>();
        auto& backdrop =
            engine::StretchToParent(engine::MakeUiElement("Background", root.transform(), {0, 0}, {0, 0}));
        backdrop.gameObject().AddComponent<engine::Image>();
        popup.backgroundButton = &backdrop.gameObject().AddComponent<engine::Button>();
    };
}

class PopupServiceTest : public testsupport::SceneFixture {
protected:
    // The order matters: the hook goes in first so that setup messages are caught too, the
    // bindings are made before Instantiate needs them, and the canvas is set before any test shows
    // a popup.
    PopupServiceTest() {
        logHook = core::Log::AddHook(
            [this](core::LogSeverity, std::string_view line) { logLines.emplace_back(line); });
        // This entry sits at index 0, and the wrong-kind test relies on that position.
        settings->BasePopups.push_back(
            ui::PopupTemplate::Of<ScorePopup>("ScorePopup", PopupBuilder<ScorePopup>()));
        settings->BasePopups.push_back(
            ui::PopupTemplate::Of<OfferPopup>("OfferPopup", PopupBuilder<OfferPopup>()));
        main->Bind<ui::PopupService::Settings>().FromInstance(settings);
        main->Bind<foundation::ContextService>().FromInstance(context);
        game->Bind<ScoreBoard>().FromInstance(scoreBoard);
        context->AddContainer(main);
        context->AddContainer(game);
        // Built from the outer container, which has no ScoreBoard, so a popup that receives one
        // shows that the service builds popups in the inner container and not in its own.
        popups = main->Instantiate<ui::PopupService>();
        auto& canvasObject = engine::GameObject::Create("Canvas");
        canvas = &canvasObject.AddComponent<engine::Canvas>();
        popups->SetCanvas(canvas);
    }
    // The hook captures this and writes to logLines, so it must be removed while that member still
    // exists; a destructor body runs before the members are destroyed.
    ~PopupServiceTest() override { core::Log::RemoveHook(logHook); }

    // Shows a popup and runs half a second, long enough for it to become visible. It uses EXPECT
    // because the ASSERT macros cannot be used in a function that returns a value. The result is a
    // raw pointer, so a caller that lets the popup close should take an ObjectRef first.
    template <typename T> T* ShowAndSettle() {
        auto task = popups->Show<T>();
        RunSeconds(0.5);
        EXPECT_TRUE(task.IsCompleted());
        return task.Result().Get();
    }
    // Matches part of a line, so any prefix or suffix around the message does not matter.
    bool Logged(const std::string& text) const {
        for (const auto& line : logLines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    // Shared with the service, which lets a test add templates after the service has been built.
    std::shared_ptr<ui::PopupService::Settings> settings = std::make_shared<ui::PopupService::Settings>();
    std::shared_ptr<foundation::ContextService> context = std::make_shared<foundation::ContextService>();
    std::shared_ptr<core::DiContainer> main = core::DiContainer::Create();
    // Must stay declared after main: members are initialised in declaration order, and this
    // initialiser calls main.
    std::shared_ptr<core::DiContainer> game = main->CreateSubContainer();
    std::shared_ptr<ScoreBoard> scoreBoard = std::make_shared<ScoreBoard>();
    std::shared_ptr<ui::PopupService> popups;
    engine::Canvas* canvas = nullptr;
    std::vector<std::string> logLines;
    int logHook = 0;
};

TEST_F(PopupServiceTest, ShowBuildsInTheInnermostContainerOnTopOfTheCanvasAndWaitsUntilVisible) {
    // Gives the canvas a child beforehand, so that the later last-child check really tests the
    // ordering.
    engine::GameObject::Create("Below", &canvas->transform());
    auto task = popups->Show<ScorePopup>();
    ASSERT_FALSE(task.IsCompleted());
    // No frame has run yet: Show has already built, injected and listed the popup and begun its
    // appearance, while its task stays open.
    ScorePopup* popup = popups->Get<ScorePopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->board, scoreBoard);
    EXPECT_EQ(popup->transform().parent(), &canvas->transform());
    EXPECT_EQ(&canvas->transform().GetChild(canvas->transform().childCount() - 1), &popup->transform());
    EXPECT_EQ(popup->UIState(), UIState::IsAppearing);

    RunFrames(1);
    EXPECT_FALSE(task.IsCompleted());
    RunSeconds(0.5);
    ASSERT_TRUE(task.IsCompleted());
    const engine::ObjectRef<ScorePopup> shown = task.Result();
    EXPECT_EQ(shown, popup);
    EXPECT_TRUE(popups->IsVisible<ScorePopup>());

    // The handle outlives the popup, which destroys itself once it has disappeared.
    popup->Disappear();
    RunSeconds(1);
    EXPECT_TRUE(shown.IsDestroyed());
    EXPECT_EQ(shown.Get(), nullptr);
}

TEST_F(PopupServiceTest, AppearingPopupsPlayTheirSoundUnlessTurnedOff) {
    auto sounds = std::make_shared<ui::SoundService>();
    // Bound after the popup service was built but before the first popup is made.
    main->Bind<ui::SoundService>().FromInstance(sounds);
    auto& source = engine::GameObject::Create("PopupAppear").AddComponent<engine::AudioSource>();
    // With this off, the source can be playing only because something started it.
    source.setPlayOnAwake(false);
    source.setClip(engine::AudioClip::Create("pop", std::vector<float>(600, 0.0f), 1, 600));
    sounds->Register(ui::BasePopup::AppearSoundName, source);

    // Create leaves the popup hidden, which gives the test a chance to clear the flag before
    // Appear would use it.
    auto* quiet = popups->Create<ScorePopup>().Result();
    quiet->playAppearSound = false;
    quiet->Appear();
    RunFrames(1);
    EXPECT_FALSE(source.isPlaying());

    // The counterpart: the same source and popup type with the flag left at its default does play.
    auto task = popups->Show<ScorePopup>();
    RunFrames(1);
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(PopupServiceTest, CreateLeavesThePopupHiddenUntilItAppears) {
    auto task = popups->Create<ScorePopup>();
    // Complete without a frame having run, unlike Show, which waits for the popup to become
    // visible.
    ASSERT_TRUE(task.IsCompleted());
    ScorePopup* popup = task.Result();
    ASSERT_NE(popup, nullptr);
    RunFrames(2);
    EXPECT_EQ(popup->UIState(), UIState::IsInvisible);
    EXPECT_FLOAT_EQ(popup->CanvasGroup()->alpha(), 0.0f);
    EXPECT_FALSE(popups->IsAnyVisible());
}

TEST_F(PopupServiceTest, MissingTemplateLogsAndYieldsNothing) {
    auto task = popups->Show<NoticePopup>();
    RunFrames(1);
    ASSERT_TRUE(task.IsCompleted());
    // A template that cannot be found ends the task with null and a log line, not with a fault.
    EXPECT_EQ(task.Result(), nullptr);
    EXPECT_TRUE(Logged("Popup prefab can not be found!"));
}

TEST_F(PopupServiceTest, RegisteredTemplatesStandInForResourcesButTheSettingsListWins) {
    int resourceBuilds = 0;
    // The lookup key is "Popups/" followed by the type's name.
    engine::Templates::Register("Popups/NoticePopup", [&](engine::GameObject& root) {
        ++resourceBuilds;
        PopupBuilder<NoticePopup>()(root);
    });
    engine::Templates::Register("Popups/ScorePopup", [&](engine::GameObject& root) {
        ++resourceBuilds;
        PopupBuilder<ScorePopup>()(root);
    });
    EXPECT_NE(ShowAndSettle<NoticePopup>(), nullptr);
    EXPECT_EQ(resourceBuilds, 1);
    EXPECT_NE(ShowAndSettle<ScorePopup>(), nullptr);
    // Still 1: the settings entry for ScorePopup was used, so the resource registered for the same
    // type never ran.
    EXPECT_EQ(resourceBuilds, 1);
}

TEST_F(PopupServiceTest, HideTakesTheNewerOfTwoAndThePopupDestroysItself) {
    auto* older = ShowAndSettle<ScorePopup>();
    auto* newer = ShowAndSettle<ScorePopup>();
    ASSERT_NE(older, newer);
    // Taken before Hide, since newer itself cannot tell that its popup is gone.
    engine::ObjectRef<ScorePopup> newerRef(newer);

    auto hide = popups->Hide<ScorePopup>();
    RunSeconds(0.5);
    ASSERT_TRUE(hide.IsCompleted());
    EXPECT_FALSE(newerRef);
    EXPECT_EQ(older->UIState(), UIState::IsVisible);
    EXPECT_EQ(popups->Get<ScorePopup>(), older);
}

TEST_F(PopupServiceTest, HideWithoutAPopupCompletesWithNothing) {
    auto hide = popups->Hide<ScorePopup>();
    RunFrames(1);
    ASSERT_TRUE(hide.IsCompleted());
    EXPECT_EQ(hide.Result(), nullptr);
}

TEST_F(PopupServiceTest, BackgroundTapClosesOnlyAVisiblePopupWhichStaysListedUntilHidden) {
    auto task = popups->Show<ScorePopup>();
    ScorePopup* listed = popups->Get<ScorePopup>();
    engine::ObjectRef<ScorePopup> popup(listed);
    // Pressed while the popup is still appearing, so the tap is ignored and the popup goes on to
    // become visible.
    popup->backgroundButton->Press();
    RunSeconds(0.5);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->UIState(), UIState::IsVisible);

    popup->backgroundButton->Press();
    RunSeconds(0.5);
    EXPECT_FALSE(popup);
    EXPECT_FALSE(popups->IsVisible<ScorePopup>());
    EXPECT_FALSE(popups->IsAnyVisible());
    // The closed popup is still the listed one, destroyed and invisible, until Hide takes it out.
    ASSERT_EQ(popups->Get<ScorePopup>(), listed);
    EXPECT_TRUE(listed->IsDestroyed());
    EXPECT_EQ(listed->UIState(), UIState::IsInvisible);
    // Hide also accepts a popup that is already destroyed: it completes within a frame and takes
    // the entry out of the list.
    auto hide = popups->Hide<ScorePopup>();
    RunFrames(1);
    ASSERT_TRUE(hide.IsCompleted());
    EXPECT_EQ(popups->Get<ScorePopup>(), nullptr);
}

TEST_F(PopupServiceTest, PopupsAreNeverReusedAndHideAllLeavesTheListAsItIs) {
    auto* first = ShowAndSettle<ScorePopup>();
    auto* offer = ShowAndSettle<OfferPopup>();
    auto* second = ShowAndSettle<ScorePopup>();
    EXPECT_NE(first, second);
    // Asking for the base type matches any popup, so the answer is simply the last one shown.
    EXPECT_EQ(popups->Get<ui::BasePopup>(), second) << "the newest of any type";
    engine::ObjectRef<ui::BasePopup> firstRef(first), offerRef(offer), secondRef(second);

    popups->HideAll();
    // No frame has run since HideAll, so the disappearance starts inside the call.
    EXPECT_EQ(second->UIState(), UIState::IsDisappearing);
    RunSeconds(0.5);
    EXPECT_FALSE(firstRef);
    EXPECT_FALSE(offerRef);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(popups->Get<OfferPopup>(), offer) << "HideAll does not change the list";
    popups->HideAll(); // passes over the destroyed ones
    RunFrames(1);
}

TEST_F(PopupServiceTest, AShowWhosePopupClosesBeforeItIsVisibleEndsWithNothing) {
    auto task = popups->Show<ScorePopup>();
    popups->Get<ScorePopup>()->Disappear();
    RunSeconds(0.5);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), nullptr);

    auto destroyed = popups->Show<ScorePopup>();
    // The first popup is still listed although destroyed; Get returns the newest, so this destroys
    // the second one while its Show is waiting.
    engine::Object::Destroy(popups->Get<ScorePopup>()->gameObject());
    RunSeconds(0.5);
    ASSERT_TRUE(destroyed.IsCompleted()) << "the wait ends with the popup";
    EXPECT_EQ(destroyed.Result(), nullptr);
}

TEST_F(PopupServiceTest, NamesPickTemplatesAndTheWrongKindIsPassedOverOrRefused) {
    // Two templates now make a ScorePopup, so the name alone decides between them.
    settings->BasePopups.push_back(
        ui::PopupTemplate::Of<ScorePopup>("BigScorePopup", PopupBuilder<ScorePopup>()));
    auto* named = popups->Create<ScorePopup>(nullptr, nullptr, "BigScorePopup").Result();
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->gameObject().name(), "BigScorePopup");

    // A resource of the wrong kind under the name is skipped, then every template is tried.
    engine::Templates::Register("Special/Offer", PopupBuilder<OfferPopup>());
    auto fromScan = popups->Create<NoticePopup>(nullptr, nullptr, "Special/Offer");
    ASSERT_TRUE(fromScan.IsCompleted());
    EXPECT_EQ(fromScan.Result(), nullptr);
    EXPECT_TRUE(Logged("Loading all assets in resources folder! Use path or name instead!"));
    EXPECT_TRUE(Logged("Popup prefab can not be found!"));
    engine::Templates::Register("Special/Notice", PopupBuilder<NoticePopup>());
    // Nothing is registered as "Elsewhere", so the search falls through to all templates and finds
    // the one under "Special/Notice".
    auto scanned = popups->Create<NoticePopup>(nullptr, nullptr, "Elsewhere");
    ASSERT_NE(scanned.Result(), nullptr);

    // A template given directly that does not make the type fails the task.
    auto wrong = popups->Create<OfferPopup>(nullptr, &settings->BasePopups[0], "");
    // Entry 0 makes a ScorePopup while an OfferPopup was asked for. This faults the task, whereas
    // a failed search gives null.
    ASSERT_TRUE(wrong.IsCompleted());
    EXPECT_TRUE(wrong.IsFaulted());
}

} // namespace
