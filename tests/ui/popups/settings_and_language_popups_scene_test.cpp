// The settings button opens the settings popup in its own state; the language popup's background tap
// closes it first and then always raises its event.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "core/di/DiContainer.h"
#include "engine/files/Paths.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/widgets/Button.h"
#include "foundation/root/ContextService.h"
#include "support/SceneFixture.h"
#include "support/TempFolder.h"
#include "ui/buttons/SettingsButtonHandler.h"
#include "ui/buttons/TutorialButtonHandler.h"
#include "ui/popups/LanguagePopup.h"
#include "ui/popups/PopupService.h"
#include "ui/popups/SettingsPopup.h"
#include "ui/popups/SettingsPopupTemplates.h"

namespace {

using ui::SettingsPopup;
using ui::UIState;

// Sets up a popup service over one container, using the real builders of the settings and language
// popups, so the tests run against the buttons those builders create.
class SettingsAndLanguagePopupsTest : public testsupport::SceneFixture {
protected:
    SettingsAndLanguagePopupsTest() {
        // Set before anything else is built, so that files written under the persistent path land
        // in the temporary folder.
        engine::Paths::SetPersistentDataPath(folder.path());
        settings->BasePopups.push_back(ui::PopupTemplate::Of<SettingsPopup>("SettingsPopup", ui::BuildSettingsPopup));
        settings->BasePopups.push_back(ui::PopupTemplate::Of<ui::LanguagePopup>("LanguagePopup", ui::BuildLanguagePopup));
        container->Bind<ui::PopupService::Settings>().FromInstance(settings);
        container->Bind<foundation::ContextService>().FromInstance(context);
        context->AddContainer(container);
        popups = container->Instantiate<ui::PopupService>();
        popups->SetCanvas(&engine::GameObject::Create("Canvas").AddComponent<engine::Canvas>());
    }
    // Clears the scene while the service, container and folder members still exist. Destroying a
    // root takes its children along, so objects with a parent are skipped; the IsDestroyed check
    // is needed because an earlier pass may have removed an object still to come.
    ~SettingsAndLanguagePopupsTest() override {
        for (engine::GameObject* o : world.LiveObjects())
            if (!o->IsDestroyed() && !o->transform().parent()) engine::Object::DestroyImmediate(*o);
    }
    // Makes the button by hand and gives it the service directly, without container injection. The
    // state is set before the caller can open the popup, since it decides which buttons the popup
    // shows.
    ui::SettingsButtonHandler& SettingsButton(SettingsPopup::SettingsPopupState state) {
        auto& button = engine::GameObject::Create("SettingsButton").AddComponent<ui::SettingsButtonHandler>();
        button.popupState = state;
        button.Construct(core::Optional<ui::PopupService>(popups));
        return button;
    }
    // False for an unset or destroyed reference as well as for an inactive object, so a popup may
    // either leave a button out or switch it off.
    static bool Shown(const engine::ObjectRef<ui::BaseButton>& button) {
        return button && button->gameObject().activeSelf();
    }

    // Declared first and so destroyed last, after the members that might still use its path.
    test::TempFolder folder;
    std::shared_ptr<ui::PopupService::Settings> settings = std::make_shared<ui::PopupService::Settings>();
    std::shared_ptr<foundation::ContextService> context = std::make_shared<foundation::ContextService>();
    std::shared_ptr<core::DiContainer> container = core::DiContainer::Create();
    std::shared_ptr<ui::PopupService> popups;
};

TEST_F(SettingsAndLanguagePopupsTest, TheSettingsButtonOpensThePopupInItsStateOnceAtATime) {
    // One row per state, with the buttons expected to show: Home offers language and erase but no
    // home button, and Gameplay the opposite.
    struct Case {
        SettingsPopup::SettingsPopupState state;
        bool homeShown, languageShown, eraseShown;
    };
    const Case cases[] = {
        {SettingsPopup::SettingsPopupState::Home, false, true, true},
        {SettingsPopup::SettingsPopupState::Gameplay, true, false, false},
    };
    // Both rows share one service and scene, so each pass closes its popup before the next begins.
    for (const auto& c : cases) {
        auto& button = SettingsButton(c.state);
        button.OpenSettings();
        SettingsPopup* popup = button.OpenedPopup();
        ASSERT_NE(popup, nullptr);
        // Holds right after OpenSettings, with no frame run, so the popup is built and starts to
        // appear within the call.
        EXPECT_EQ(popup->UIState(), UIState::IsAppearing);
        EXPECT_EQ(Shown(popup->homeButton), c.homeShown);
        EXPECT_EQ(Shown(popup->languageButton), c.languageShown);
        EXPECT_EQ(Shown(popup->eraseDataButton), c.eraseShown);
        EXPECT_TRUE(Shown(popup->tutorialButton)) << "in both states";
        EXPECT_NE(dynamic_cast<ui::TutorialButtonHandler*>(popup->tutorialButton.Get()), nullptr);
        // Pressed again while the popup is still appearing: the guard has to hold from the moment
        // of opening, not from when the popup is visible.
        button.OpenSettings();
        EXPECT_EQ(button.OpenedPopup(), popup) << "no second popup while the first is there";
        RunSeconds(1);
        popup->Disappear();
        RunSeconds(1);
        // After a full second either end state is accepted; what matters is that the popup is no
        // longer showing.
        EXPECT_TRUE(popup->IsDestroyed() || popup->UIState() == UIState::IsInvisible);
    }
}

TEST_F(SettingsAndLanguagePopupsTest, TheLanguageBackgroundTapClosesFirstThenRaisesItsEventInAnyCase) {
    auto created = popups->Create<ui::LanguagePopup>();
    ASSERT_TRUE(created.IsCompleted());
    ui::LanguagePopup* popup = created.Result();
    ASSERT_NE(popup, nullptr);
    std::vector<UIState> seen;
    // Records the state at the moment the event runs, which is how the test can tell whether
    // closing came before or after it.
    auto heard = popup->backgroundClickEvent.Add([&] { seen.push_back(popup->UIState()); });

    popup->Appear();
    ASSERT_EQ(popup->UIState(), UIState::IsAppearing);
    // Appear has just been called and no frame has run. The close is refused in this state, but
    // the event is raised all the same.
    popup->backgroundButton->onClick.Invoke();
    ASSERT_EQ(seen.size(), 1u) << "raised while the popup is still appearing";
    EXPECT_EQ(seen[0], UIState::IsAppearing) << "and the popup stays";

    RunSeconds(1);
    ASSERT_EQ(popup->UIState(), UIState::IsVisible);
    // Now the close is accepted. Had the event been raised first, the recorded state would be
    // IsVisible and not IsDisappearing.
    popup->backgroundButton->onClick.Invoke();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1], UIState::IsDisappearing) << "the popup had started to go when the event ran";
}

} // namespace
