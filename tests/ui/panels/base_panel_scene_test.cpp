#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "support/SceneFixture.h"
#include "ui/panels/BasePanel.h"
#include "ui/panels/LoadingPanel.h"

namespace {

using ui::UIState;

class ProbePanel : public ui::BasePanel {
public:
    std::vector<std::string>* log = nullptr;

protected:
    void PreAppear() override { Note("PreAppear"); }
    void PostAppear() override { Note("PostAppear"); }
    void PreDisappear() override { Note("PreDisappear"); }
    void PostDisappear() override { Note("PostDisappear"); }

private:
    void Note(const char* what) {
        if (log) log->push_back(what);
    }
};

class BasePanelTest : public testsupport::SceneFixture {
protected:
    ProbePanel& MakePanel(bool withGroup, const std::string& name = "Panel") {
        auto& go = engine::GameObject::Create(name);
        go.AddComponent<engine::RectTransform>();
        if (withGroup) go.AddComponent<engine::CanvasGroup>().setAlpha(0);
        auto& panel = go.AddComponent<ProbePanel>();
        panel.log = &log;
        return panel;
    }

    std::vector<std::string> log;
};

TEST_F(BasePanelTest, AppearIsAppearingAtOnceAndVisibleOnlyOnALaterFrame) {
    auto& panel = MakePanel(false);
    panel.gameObject().SetActive(false);
    std::vector<UIState> seen;
    panel.OnUIStateChanged.Add([&](UIState s) { seen.push_back(s); });

    panel.Appear();
    EXPECT_TRUE(panel.gameObject().activeSelf());
    EXPECT_EQ(panel.UIState(), UIState::IsAppearing);
    EXPECT_EQ(log, (std::vector<std::string>{"PreAppear"}));

    RunFrames(1);
    EXPECT_EQ(panel.UIState(), UIState::IsVisible);
    EXPECT_EQ(log, (std::vector<std::string>{"PreAppear", "PostAppear"}));
    EXPECT_EQ(seen, (std::vector<UIState>{UIState::IsAppearing, UIState::IsVisible}));
}

TEST_F(BasePanelTest, FadeFollowsDelayAndDurationAndDisappearSwitchesTheObjectOff) {
    auto& panel = MakePanel(true);
    auto* group = panel.CanvasGroup();
    ASSERT_NE(group, nullptr);

    panel.Appear(0.5f, 0.25f);
    RunSeconds(0.6);
    EXPECT_EQ(panel.UIState(), UIState::IsAppearing);
    EXPECT_GT(group->alpha(), 0.0f);
    EXPECT_LT(group->alpha(), 1.0f);
    RunSeconds(0.25);
    EXPECT_EQ(panel.UIState(), UIState::IsVisible);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_TRUE(group->blocksRaycasts());

    panel.Disappear();
    EXPECT_EQ(panel.UIState(), UIState::IsDisappearing);
    RunSeconds(0.4);
    EXPECT_EQ(panel.UIState(), UIState::IsInvisible);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    EXPECT_FALSE(group->blocksRaycasts());
    EXPECT_FALSE(panel.gameObject().activeSelf());
}

TEST_F(BasePanelTest, ZeroDurationHidesAtOnce) {
    auto& panel = MakePanel(true);
    panel.Appear(0.0f);
    RunFrames(2);
    panel.Disappear(std::nullopt, 0.0f);
    EXPECT_FLOAT_EQ(panel.CanvasGroup()->alpha(), 0.0f);
    RunFrames(1);
    EXPECT_EQ(panel.UIState(), UIState::IsInvisible);
}

TEST_F(BasePanelTest, AppearDuringDisappearNeverRunsPostDisappear) {
    auto& panel = MakePanel(true);
    panel.Appear(0.0f);
    RunFrames(2);
    panel.Disappear(1.0f);
    RunSeconds(0.5);
    const float halfway = panel.CanvasGroup()->alpha();
    EXPECT_GT(halfway, 0.0f);
    log.clear();

    panel.Appear(1.0f);
    RunFrames(1);
    // The appear starts from where the fade stopped.
    EXPECT_GE(panel.CanvasGroup()->alpha(), halfway);
    RunSeconds(1.2);
    EXPECT_EQ(panel.UIState(), UIState::IsVisible);
    EXPECT_EQ(log, (std::vector<std::string>{"PreAppear", "PostAppear"}));
}

TEST_F(BasePanelTest, ChildPanelsGetTheSameTransitionAndSettingAStateAgainStillNotifies) {
    auto& parent = MakePanel(false, "Parent");
    auto& child = MakePanel(true, "Child");
    child.appearDuration = 5.0f; // overridden by the duration passed down
    parent.panels.emplace_back(&child);

    parent.Appear(0.25f);
    EXPECT_EQ(child.UIState(), UIState::IsAppearing);
    RunSeconds(0.4);
    EXPECT_EQ(child.UIState(), UIState::IsVisible);

    int calls = 0;
    child.OnUIStateChanged.Add([&](UIState) { ++calls; });
    child.SetUIState(UIState::IsVisible);
    EXPECT_EQ(calls, 1);
}

TEST_F(BasePanelTest, DestroyingAPanelMidTransitionStopsIt) {
    auto& panel = MakePanel(true);
    panel.Appear(1.0f);
    RunFrames(2);
    engine::Object::Destroy(panel.gameObject());
    RunSeconds(1.5);
    EXPECT_EQ(log, (std::vector<std::string>{"PreAppear"}));
}

TEST_F(BasePanelTest, WaitUntilAsyncRunsTheCallbackUnlessThePanelIsGone) {
    struct Waiter : ui::BasePanel {
        using BasePanel::WaitUntilAsync;
    };
    auto& a = engine::GameObject::Create("A").AddComponent<Waiter>();
    auto& b = engine::GameObject::Create("B").AddComponent<Waiter>();
    int ran = 0;
    a.WaitUntilAsync(0.5f, [&] { ++ran; }).Forget();
    b.WaitUntilAsync(0.5f, [&] { ran += 10; }).Forget();
    engine::Object::Destroy(b.gameObject());
    RunSeconds(0.6);
    EXPECT_EQ(ran, 1);
}

TEST_F(BasePanelTest, LoadingPanelPulsesItsLogoWhileShownAndComesToRestOnTop) {
    auto& canvas = engine::GameObject::Create("Canvas");
    canvas.AddComponent<engine::RectTransform>();
    auto& panel = ui::MakeLoadingPanel(canvas.transform());
    engine::GameObject::Create("Other", &canvas.transform()).AddComponent<engine::RectTransform>();
    EXPECT_FALSE(panel.gameObject().activeSelf());
    EXPECT_EQ(panel.UIState(), UIState::IsInvisible);

    panel.Appear();
    EXPECT_EQ(&canvas.transform().GetChild(canvas.transform().childCount() - 1), &panel.transform());
    RunSeconds(0.5);
    EXPECT_EQ(panel.UIState(), UIState::IsVisible);
    const float scale = panel.logo->localScale().x;
    EXPECT_LT(scale, 1.0f);
    EXPECT_GT(scale, ui::LoadingPanel::LogoPulseScale - 0.01f);

    panel.Disappear();
    RunSeconds(0.5);
    EXPECT_EQ(panel.UIState(), UIState::IsInvisible);
    EXPECT_FALSE(panel.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(panel.logo->localScale().x, 1.0f);
}

} // namespace
