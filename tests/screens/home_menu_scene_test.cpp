// The home menu's play button hands the player over to the current level.
#include <limits>

#include <gtest/gtest.h>

#include "engine/input/EventData.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "foundation/root/ContainerInjection.h"
#include "level/LevelRig.h"
#include "screens/home/HomeMenu.h"
#include "screens/home/HomeMenuLayout.h"
#include "screens/home/PlayButtonHandler.h"
#include "support/NullUserController.h"

namespace {

class HomeMenuTest : public leveltest::LevelRig {
protected:
    // `from`: the container the menu is built from (the rig's unless a test adds bindings of its own).
    screens::PlayButtonHandler& MakeMenu(core::DiContainer* from = nullptr) {
        auto& canvas = engine::GameObject::Create("GameCanvas");
        canvas.AddComponent<engine::Canvas>();
        menu = &screens::MakeHomeMenu(canvas.transform());
        foundation::InjectTreeFrom(menu->gameObject(), from ? *from : *container);
        menu->gameObject().SetActive(true);
        RunFrames(1);
        return *screens::FindPlayButton(*menu);
    }
    void Tap(screens::PlayButtonHandler& button) {
        engine::input::PointerEventData data;
        button.OnPointerClick(data);
    }

    screens::HomeMenu* menu = nullptr;
};

TEST_F(HomeMenuTest, ThePlayButtonStartsTheCurrentLevelOnceForQuickTaps) {
    words->targets = {u"CRANE"};
    SetLevels({leveltest::Entry(0)});
    auto& play = MakeMenu();
    ASSERT_FALSE(Scene());

    Tap(play);
    Tap(play);
    EXPECT_TRUE(play.IsClicked());
    Await(play.LoadTask());
    ASSERT_TRUE(Scene()) << "the level scene is open";
    EXPECT_EQ(scenes->loads.size(), 1u) << "the second tap was ignored";
    ASSERT_NE(Handler(), nullptr);
    EXPECT_EQ(service->CurrentLevel, service->Levels().front());

    // The guard clears after 5 seconds whatever the load did.
    RunSeconds(5.1);
    EXPECT_FALSE(play.IsClicked());
}

TEST_F(HomeMenuTest, ThePlayButtonIsADisabledButtonLikeAnyOtherButStillStartsTheLoad) {
    words->targets = {u"CRANE"};
    SetLevels({leveltest::Entry(0)});
    auto& play = MakeMenu();
    play.setIsInteractable(false);
    Tap(play);
    Await(play.LoadTask());
    EXPECT_TRUE(Scene()) << "the hand-over does not depend on the button's interactable state";
}

TEST_F(HomeMenuTest, ThePlayButtonShowsTheNextLevelEvenAfterTheLargestIndex) {
    struct Users : testsupport::NullUserController {
        std::shared_ptr<cloud::User> user = std::make_shared<cloud::User>();
        std::shared_ptr<cloud::User> User() const override { return user; }
    };
    auto users = std::make_shared<Users>();
    users->user->currentLevelIndex = std::numeric_limits<std::int32_t>::max();
    auto withUsers = core::DiContainer::Create(container);
    withUsers->Bind<cloud::IUserController>().FromInstance(users);
    withUsers->Initialize();
    SetLevels({leveltest::Entry(0)});
    auto& play = MakeMenu(withUsers.get());
    RunFrames(2);
    ASSERT_TRUE(play.playButtonText.Get());
    EXPECT_EQ(play.playButtonText.Get()->text(), "Level 2147483648");
}

} // namespace
