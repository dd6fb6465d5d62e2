/*
 * Drives panels through appearing and disappearing by running frames, and checks the order of
 * hooks, states and extension values. A transition runs its Pre hook and changes the state at
 * once; the extensions then animate, and the Post hook and the final state come on a later frame,
 * once the slowest extension is done. Extensions and child panels have to be in place before a
 * panel wakes, so the order in which the objects are built matters. Timings passed to Appear or
 * Disappear replace the extensions' own, except for the mask fade.
 */
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "ui/WaitingSceneFixture.h"
#include "ui/panels/BasePanel.h"
#include "ui/panels/FadePanelExtension.h"
#include "ui/panels/HiddenPanel.h"
#include "ui/panels/LoadingPanel.h"
#include "ui/panels/MaskFadePanelExtension.h"
#include "ui/panels/RectSizePanelExtension.h"
#include "ui/panels/ScalePanelExtension.h"

namespace {

using ui::UIState;

// Writes the name of each hook that runs into log, so a test can compare whole sequences. With a
// null log, as on panels built without MakePanel, nothing is recorded.
class ProbePanel : public ui::BasePanel {
public:
    std::vector<std::string>* log = nullptr;
    bool failInPreDisappear = false;

protected:
    void PreAppear() override { Note("PreAppear"); }
    void PostAppear() override { Note("PostAppear"); }
    void PreDisappear() override {
        Note("PreDisappear");
        if (failInPreDisappear) throw std::runtime_error("hook broke");
    }
    void PostDisappear() override { Note("PostDisappear"); }

private:
    void Note(const char* what) {
        if (log) log->push_back(what);
    }
};

class BasePanelTest : public uitest::WaitingSceneFixture {
protected:
    // Extensions go on before the panel: the panel collects them when it wakes.
    ProbePanel& MakePanel(bool withFade, const std::string& name = "Panel") {
        auto& go = engine::GameObject::Create(name);
        go.AddComponent<engine::RectTransform>();
        if (withFade) {
            go.AddComponent<engine::CanvasGroup>();
            go.AddComponent<ui::FadePanelExtension>();
        }
        auto& panel = go.AddComponent<ProbePanel>();
        panel.log = &log;
        return panel;
    }

    // Shared by all panels from MakePanel: with two of them in one test, their entries mix in call
    // order.
    std::vector<std::string> log;
};

TEST_F(BasePanelTest, AppearIsAppearingAtOnceAndVisibleOnlyOnALaterFrame) {
    auto& panel = MakePanel(false);
    // Switched off first, so that the check below shows Appear turning the object on.
    panel.gameObject().SetActive(false);
    std::vector<UIState> seen;
    auto subscription = panel.OnUIStateChanged().Subscribe([&](const UIState& s) { seen.push_back(s); });

    panel.Appear();
    EXPECT_TRUE(panel.gameObject().activeSelf());
    EXPECT_EQ(panel.UIState(), UIState::IsAppearing);
    EXPECT_EQ(log, (std::vector<std::string>{"PreAppear"}));

    RunFrames(1);
    EXPECT_EQ(panel.UIState(), UIState::IsVisible);
    EXPECT_EQ(log, (std::vector<std::string>{"PreAppear", "PostAppear"}));
    // The reactive value first hands over its current state.
    EXPECT_EQ(seen, (std::vector<UIState>{UIState::IsInvisible, UIState::IsAppearing, UIState::IsVisible}));

    // Setting the state to its current value still notifies.
    panel.SetUIState(UIState::IsVisible);
    EXPECT_EQ(seen.size(), 4u);
    // The handler refers to the local seen, so it must not outlive this body.
    subscription->Dispose();
}

TEST_F(BasePanelTest, FadeFollowsDelayAndDurationAndDisappearSwitchesTheObjectOff) {
    auto& panel = MakePanel(true);
    auto* group = panel.CanvasGroup();
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(panel.Extensions().size(), 1u);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f) << "a fade not visible at start begins at its disappear alpha";

    // Delay 0.5 s, then a fade of 0.25 s: at 0.6 s the fade is 0.1 s in and the alpha lies between
    // 0 and 1, and at 0.85 s it has been over since 0.75 s.
    panel.Appear(0.5f, 0.25f);
    EXPECT_EQ(panel.UIState(), UIState::IsAppearing) << "only the extensions wait for the delay";
    EXPECT_EQ(log, (std::vector<std::string>{"PreAppear"}));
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

TEST_F(BasePanelTest, DelayOnlyAndDurationOnlyOverloadsPassOneValueEach) {
    auto& slow = MakePanel(true, "Slow");
    auto& delayed = MakePanel(true, "Delayed");
    slow.Appear(1.0f);
    delayed.AppearDelayed(1.0f);
    // This wait also lets the second panel's time run: when it ends, the delay of 1 s is about
    // over, so delayedAt comes to only about 0.25 s.
    const double slowAt = SecondsUntil([&] { return slow.UIState() == UIState::IsVisible; });
    const double delayedAt = SecondsUntil([&] { return delayed.UIState() == UIState::IsVisible; });
    EXPECT_NEAR(slowAt, 1.0, 0.05);
    // The delay plus the extension's own 0.25 s, measured from where the first wait ended.
    EXPECT_NEAR(slowAt + delayedAt, 1.25, 0.05);
}

TEST_F(BasePanelTest, ZeroDurationHidesAtOnce) {
    auto& panel = MakePanel(true);
    panel.Appear(0.0f);
    RunFrames(3);
    ASSERT_EQ(panel.UIState(), UIState::IsVisible);
    panel.Disappear(std::nullopt, 0.0f);
    RunFrames(3);
    EXPECT_FLOAT_EQ(panel.CanvasGroup()->alpha(), 0.0f);
    EXPECT_EQ(panel.UIState(), UIState::IsInvisible);
}

TEST_F(BasePanelTest, AppearDuringDisappearNeverRunsPostDisappear) {
    auto& panel = MakePanel(true);
    panel.Appear(0.0f);
    RunFrames(3);
    panel.Disappear(1.0f);
    RunSeconds(0.5);
    const float halfway = panel.CanvasGroup()->alpha();
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, 1.0f);
    // Drops PreAppear, PostAppear and PreDisappear of the first round, so that the final
    // comparison would show a PostDisappear from the interrupted one.
    log.clear();

    panel.Appear(1.0f);
    EXPECT_EQ(panel.UIState(), UIState::IsAppearing);
    RunFrames(1);
    // The appear starts from where the fade stopped.
    EXPECT_GE(panel.CanvasGroup()->alpha(), halfway);
    // Long enough for the new 1 s fade, and also past the point where the interrupted one, with
    // 0.5 s left, would have ended.
    RunSeconds(1.2);
    EXPECT_EQ(panel.UIState(), UIState::IsVisible);
    EXPECT_EQ(log, (std::vector<std::string>{"PreAppear", "PostAppear"}));
    EXPECT_TRUE(panel.gameObject().activeSelf());
}

TEST_F(BasePanelTest, AppearWhileAppearingStartsOverAndPostAppearRunsOnce) {
    auto& panel = MakePanel(true);
    panel.Appear(0.5f);
    RunSeconds(0.2);
    // The second call comes 0.2 s into a 0.5 s fade, so its own fade ends at about 0.7 s. The run
    // goes on to 1.2 s, past both end times, and the first call must not add a PostAppear of its
    // own.
    panel.Appear(0.5f);
    RunSeconds(1.0);
    EXPECT_EQ(panel.UIState(), UIState::IsVisible);
    EXPECT_EQ(log, (std::vector<std::string>{"PreAppear", "PreAppear", "PostAppear"}));
}

// MakePanel leaves the object active although the state is IsInvisible, so the full pass through
// IsDisappearing is also what switches it off.
TEST_F(BasePanelTest, DisappearOnAnInvisiblePanelRunsItsHooksAgain) {
    auto& panel = MakePanel(false);
    std::vector<UIState> seen;
    auto subscription = panel.OnUIStateChanged().Subscribe([&](const UIState& s) { seen.push_back(s); });
    panel.Disappear();
    RunFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"PreDisappear", "PostDisappear"}));
    EXPECT_EQ(seen,
              (std::vector<UIState>{UIState::IsInvisible, UIState::IsDisappearing, UIState::IsInvisible}));
    EXPECT_FALSE(panel.gameObject().activeSelf());
    subscription->Dispose();
}

TEST_F(BasePanelTest, ChildPanelsGetTheSameTransitionButTheParentDoesNotWaitForThem) {
    auto& child = MakePanel(true, "Child");
    child.GetComponent<ui::FadePanelExtension>()->appearDuration = 5.0f; // overridden by the one passed
    // As a template would: the child list is set before the parent wakes.
    auto& holder = engine::GameObject::Create("Holder");
    holder.SetActive(false);
    auto& go = engine::GameObject::Create("Parent", &holder.transform());
    go.AddComponent<engine::RectTransform>();
    auto& parent = go.AddComponent<ProbePanel>();
    parent.panels.emplace_back(&child);
    holder.SetActive(true);
    ASSERT_EQ(parent.Panels().size(), 1u);

    parent.Appear(0.25f);
    EXPECT_EQ(child.UIState(), UIState::IsAppearing);
    RunFrames(1);
    EXPECT_EQ(parent.UIState(), UIState::IsVisible) << "without extensions of its own";
    EXPECT_EQ(child.UIState(), UIState::IsAppearing);
    // 0.4 s covers the 0.25 s handed down by the parent; with the child's own 5 s it would still
    // be appearing.
    RunSeconds(0.4);
    EXPECT_EQ(child.UIState(), UIState::IsVisible);
}

TEST_F(BasePanelTest, ExtensionsOnOtherObjectsFollowTheirOwnTimingsAndFindTheirPanel) {
    auto& holder = engine::GameObject::Create("Holder");
    // The inactive holder keeps the panel from waking until the extension fields and the list are
    // filled in.
    holder.SetActive(false);
    auto& go = engine::GameObject::Create("Panel", &holder.transform());
    go.AddComponent<engine::RectTransform>();
    auto& scaleObject = engine::GameObject::Create("Scaled", &go.transform());
    auto& scaleRect = scaleObject.AddComponent<engine::RectTransform>();
    auto& scale = scaleObject.AddComponent<ui::ScalePanelExtension>();
    scale.appearDuration = 0.5f;
    auto& sizeObject = engine::GameObject::Create("Sized", &go.transform());
    auto& sizeRect = sizeObject.AddComponent<engine::RectTransform>();
    auto& size = sizeObject.AddComponent<ui::RectSizePanelExtension>();
    size.appearSize = {300, 100};
    size.disappearSize = {0, 100};
    size.appearDelay = 0.25f;
    auto& panel = go.AddComponent<ProbePanel>();
    // These extensions sit on child objects, so they are named in the list instead of being picked
    // up from the panel's own object.
    panel.extensions = {&scale, &size};
    holder.SetActive(true);

    ASSERT_EQ(panel.Extensions().size(), 2u);
    EXPECT_EQ(scale.Panel(), &panel);
    EXPECT_FLOAT_EQ(scaleRect.localScale().x, 0.0f);
    EXPECT_FLOAT_EQ(sizeRect.sizeDelta().x, 0.0f);

    // A lone extension finds the panel up its parents.
    auto& lone = engine::GameObject::Create("Lone", &go.transform()).AddComponent<ui::FadePanelExtension>();
    lone.Initialize(nullptr);
    EXPECT_EQ(lone.Panel(), &panel);

    panel.Appear();
    // The scale takes 0.5 s from the start and the size waits 0.25 s before it moves, so a result
    // near 0.5 also shows that the two run side by side.
    const double visibleAt = SecondsUntil([&] { return panel.UIState() == UIState::IsVisible; });
    EXPECT_NEAR(visibleAt, 0.5, 0.05) << "the slowest extension decides";
    EXPECT_FLOAT_EQ(scaleRect.localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(sizeRect.sizeDelta().x, 300.0f);

    panel.Disappear();
    RunSeconds(0.4);
    EXPECT_EQ(panel.UIState(), UIState::IsInvisible);
    EXPECT_FLOAT_EQ(scaleRect.localScale().x, 0.0f);
    EXPECT_FLOAT_EQ(sizeRect.sizeDelta().x, 0.0f);
}

TEST_F(BasePanelTest, ExtensionsVisibleAtStartBeginAtTheirAppearValues) {
    auto& go = engine::GameObject::Create("Panel");
    go.AddComponent<engine::RectTransform>();
    go.AddComponent<engine::CanvasGroup>();
    auto& fade = go.AddComponent<ui::FadePanelExtension>();
    // Both fields are set before the panel is added, in time for the fade to take its start value
    // from them: the alpha is 0.8 with no Appear and no frame run.
    fade.appearFade = 0.8f;
    fade.isVisibleAtStart = true;
    auto& panel = go.AddComponent<ProbePanel>();
    EXPECT_EQ(fade.UIState(), UIState::IsVisible);
    EXPECT_FLOAT_EQ(panel.CanvasGroup()->alpha(), 0.8f);
    EXPECT_EQ(panel.UIState(), UIState::IsInvisible) << "the panel itself still starts hidden";
}

TEST_F(BasePanelTest, MaskFadeKeepsItsOwnTimingsWhateverIsPassed) {
    auto& go = engine::GameObject::Create("Panel");
    auto& rect = go.AddComponent<engine::RectTransform>();
    rect.setAnchoredPosition({40, 40});
    auto& mask = go.AddComponent<ui::MaskFadePanelExtension>();
    auto image = [&](const char* name) {
        return &engine::GameObject::Create(name, &go.transform()).AddComponent<engine::Image>();
    };
    mask.loadingImage = image("Loading");
    mask.coloredLoadingImage = image("Colored");
    mask.backgroundImage = image("Background");
    auto& panel = go.AddComponent<ProbePanel>();
    // The x position was 40 and is back at 0 as soon as the panel is in place, before any Appear.
    EXPECT_FLOAT_EQ(rect.anchoredPosition().x, 0.0f);

    // Delay and duration add up to 5 s here, yet the mask is expected to take about 0.55 s to
    // appear and 0.8 s to disappear. The state is read from the extension, not from the panel.
    panel.Appear(2.0f, 3.0f);
    const double appeared = SecondsUntil([&] { return mask.UIState() == UIState::IsVisible; });
    EXPECT_NEAR(appeared, 0.55, 0.05);
    panel.Disappear(2.0f, 3.0f);
    const double disappeared = SecondsUntil([&] { return mask.UIState() == UIState::IsInvisible; });
    EXPECT_NEAR(disappeared, 0.8, 0.05);
    EXPECT_FLOAT_EQ(mask.loadingImage->transform().localScale().x, ui::MaskFadePanelExtension::MaskEndScale);
}

TEST_F(BasePanelTest, DestroyingAPanelMidTransitionStopsIt) {
    auto& panel = MakePanel(true);
    panel.Appear(1.0f);
    RunFrames(2);
    // From here on the panel reference must not be used; log belongs to the fixture and can still
    // be read.
    engine::Object::Destroy(panel.gameObject());
    RunSeconds(1.5);
    EXPECT_EQ(log, (std::vector<std::string>{"PreAppear"}));
}

TEST_F(BasePanelTest, AFailingHookIsLoggedAndLeavesTheStateWhereItWas) {
    auto& panel = MakePanel(false);
    panel.Appear();
    RunFrames(2);
    panel.failInPreDisappear = true;
    std::vector<std::string> lines;
    const int hook =
        core::Log::AddHook([&](core::LogSeverity, std::string_view line) { lines.emplace_back(line); });
    panel.Disappear();
    RunFrames(2);
    // Removed ahead of the checks: the handler refers to the local lines, and a failed ASSERT
    // leaves the body at once.
    core::Log::RemoveHook(hook);
    EXPECT_EQ(panel.UIState(), UIState::IsVisible);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("hook broke"), std::string::npos);
}

TEST_F(BasePanelTest, WaitUntilAsyncRunsTheCallbackUnlessThePanelIsGone) {
    // The using declaration makes WaitUntilAsync public in Waiter, so the test can call it
    // directly.
    struct Waiter : ui::BasePanel {
        using BasePanel::WaitUntilAsync;
    };
    auto& a = engine::GameObject::Create("A").AddComponent<Waiter>();
    auto& b = engine::GameObject::Create("B").AddComponent<Waiter>();
    int ran = 0;
    // a adds 1 and b adds 10, so the end value tells who ran: 1 is a alone, 11 would be both.
    a.WaitUntilAsync(0.5f, [&] { ++ran; }).Forget();
    b.WaitUntilAsync(0.5f, [&] { ran += 10; }).Forget();
    // A null callback is accepted: the wait ends with nothing to call.
    a.WaitUntilAsync(0.5f, nullptr).Forget();
    engine::Object::Destroy(b.gameObject());
    RunSeconds(0.4);
    EXPECT_EQ(ran, 0);
    RunSeconds(0.2);
    EXPECT_EQ(ran, 1);
}

TEST_F(BasePanelTest, HiddenPanelGoesTenSecondsAfterItAppearedEvenIfHiddenAndShownMeanwhile) {
    auto& go = engine::GameObject::Create("Hidden");
    go.AddComponent<engine::RectTransform>();
    auto& panel = go.AddComponent<ui::HiddenPanel>();
    panel.Appear();
    RunFrames(1);
    ASSERT_EQ(panel.UIState(), UIState::IsVisible);
    RunSeconds(4);
    panel.Disappear();
    RunFrames(2);
    panel.Appear(); // a second timer starts when this one is visible
    RunFrames(2);
    ASSERT_EQ(panel.UIState(), UIState::IsVisible);
    // Counted from the first time the panel was visible, 4 s and 6.1 s make a little over 10 s,
    // while the second timer has run for only about 6.1 s. A panel that is going or gone by now
    // was therefore hidden by the first timer.
    RunSeconds(6.1);
    EXPECT_NE(panel.UIState(), UIState::IsVisible) << "the first timer still fires";
}

TEST_F(BasePanelTest, LoadingPanelPulsesItsLogoWhileShownAndComesToRestOnTop) {
    auto& canvas = engine::GameObject::Create("Canvas");
    canvas.AddComponent<engine::RectTransform>();
    auto& panel = ui::MakeLoadingPanel(canvas.transform());
    // Added after the panel, so it is the last child until Appear moves the panel to the end.
    engine::GameObject::Create("Other", &canvas.transform()).AddComponent<engine::RectTransform>();
    EXPECT_FALSE(panel.gameObject().activeSelf());
    EXPECT_EQ(panel.UIState(), UIState::IsInvisible);

    panel.Appear();
    EXPECT_EQ(&canvas.transform().GetChild(canvas.transform().childCount() - 1), &panel.transform());
    RunSeconds(0.5);
    EXPECT_EQ(panel.UIState(), UIState::IsVisible);
    EXPECT_FLOAT_EQ(panel.CanvasGroup()->alpha(), 1.0f);
    const float scale = panel.logo->localScale().x;
    EXPECT_LT(scale, 1.0f);
    EXPECT_GT(scale, ui::LoadingPanel::LogoPulseScale - 0.01f);

    panel.Disappear();
    RunSeconds(0.5);
    EXPECT_EQ(panel.UIState(), UIState::IsInvisible);
    EXPECT_FALSE(panel.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(panel.logo->localScale().x, 1.0f);
    // The id is made from the address of the BasePanel part, which C++ does not promise to equal
    // that of the LoadingPanel, hence the cast.
    EXPECT_FALSE(engine::Tween::IsTweening(engine::TweenId(static_cast<const ui::BasePanel*>(&panel))));
}

} // namespace
