/*
 * Checks that a MenuService shows, hides and finds menus by their C++ type. Three empty menu
 * classes serve as distinct keys, and the fixture puts each menu on an object of its own before
 * the service is asked for it. The checks on transitions look first at what a call sets at once,
 * then let frames pass and look at where the menus ended.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "support/SceneFixture.h"
#include "ui/menus/MenuService.h"

namespace {

using ui::UIState;

class HomeMenu : public ui::BaseMenu {};
class PauseMenu : public ui::BaseMenu {};
class GameWonMenu : public ui::BaseMenu {};

class MenuServiceTest : public testsupport::SceneFixture {
protected:
    // The menu is added while its object is still active and the object is switched off only
    // afterwards, so a test starts from a hidden menu with alpha 0 that the service can already
    // find.
    template <typename T> T& MakeMenu(const char* name) {
        auto& go = engine::GameObject::Create(name);
        go.AddComponent<engine::CanvasGroup>().setAlpha(0);
        auto& menu = go.AddComponent<T>();
        go.SetActive(false);
        return menu;
    }
    void Settle() { RunSeconds(0.5); }

    ui::MenuService menus;
};

TEST_F(MenuServiceTest, ShowWithHideAllHidesTheVisibleMenusFirst) {
    auto& home = MakeMenu<HomeMenu>("Home");
    auto& pause = MakeMenu<PauseMenu>("Pause");
    menus.Show<PauseMenu>();
    Settle();
    ASSERT_TRUE(menus.IsVisible<PauseMenu>());

    menus.Show<HomeMenu>(std::nullopt, std::nullopt, true);
    EXPECT_EQ(pause.UIState(), UIState::IsDisappearing);
    EXPECT_EQ(home.UIState(), UIState::IsAppearing);
    Settle();
    EXPECT_TRUE(menus.IsVisible<HomeMenu>());
    EXPECT_FALSE(pause.gameObject().activeSelf());
    EXPECT_TRUE(menus.IsAnyVisible());
}

TEST_F(MenuServiceTest, HideWithDurationZeroHidesAtOnceAndMissingTypesAreIgnored) {
    auto& home = MakeMenu<HomeMenu>("Home");
    menus.Show<HomeMenu>();
    Settle();
    menus.Hide<HomeMenu>(std::nullopt, 0.0f);
    EXPECT_FLOAT_EQ(home.CanvasGroup()->alpha(), 0.0f);
    RunFrames(1);
    EXPECT_EQ(home.UIState(), UIState::IsInvisible);
    EXPECT_FALSE(menus.IsAnyVisible());

    // No GameWonMenu was made here, so Show and Hide find nothing to act on and Get gives back
    // null.
    menus.Show<GameWonMenu>();
    menus.Hide<GameWonMenu>();
    EXPECT_EQ(menus.Get<GameWonMenu>(), nullptr);
}

TEST_F(MenuServiceTest, HideAllLeavesMenusInTransitionAloneUnlessForced) {
    auto& home = MakeMenu<HomeMenu>("Home");
    auto& pause = MakeMenu<PauseMenu>("Pause");
    menus.Show<HomeMenu>(std::nullopt, 1.0f);

    menus.HideAll(false);
    EXPECT_EQ(home.UIState(), UIState::IsAppearing);
    EXPECT_EQ(pause.UIState(), UIState::IsInvisible);

    // Forcing reaches home in the middle of its appearing and also pause, which was invisible
    // already and still goes through a disappearance.
    menus.HideAll(true);
    EXPECT_EQ(home.UIState(), UIState::IsDisappearing);
    EXPECT_EQ(pause.UIState(), UIState::IsDisappearing);
    Settle();
    EXPECT_EQ(home.UIState(), UIState::IsInvisible);
}

TEST_F(MenuServiceTest, GetTakesTheNewestMenuOfTheType) {
    MakeMenu<HomeMenu>("Old");
    auto& newer = MakeMenu<HomeMenu>("New");
    EXPECT_EQ(menus.Get<HomeMenu>(), &newer);
    EXPECT_EQ(menus.Menus().size(), 2u);
}

} // namespace
