/*
 * Two separate scene tests that build their objects by hand and count frames to check timing. The
 * first waits for a confetti popup to become visible, then counts the frames until it starts to go
 * while tracking the largest scale of its text. The second checks on which frame a handler
 * switches a layout group off, and that opening switches it back on.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "support/SceneFixture.h"
#include "ui/panels/FadePanelExtension.h"
#include "ui/popups/ConfettiPopup.h"
#include "ui/widgets/LayoutGroupHandler.h"

namespace {

using ui::UIState;

class SimplePopupsTest : public testsupport::SceneFixture {};

TEST_F(SimplePopupsTest, TheConfettiPopupStartsToGoAbout1Point72SecondsAfterItIsVisible) {
    auto& root = engine::GameObject::Create("Confetti");
    engine::StretchToParent(root.AddComponent<engine::RectTransform>());
    root.AddComponent<engine::CanvasGroup>();
    root.AddComponent<ui::FadePanelExtension>();
    auto& popup = root.AddComponent<ui::ConfettiPopup>();
    auto& text = engine::MakeUiElement("WellDone", root.transform(), {0, 0}, {100, 100});
    // Starts at zero so that any size measured later comes from the popup's own animation.
    text.setLocalScale({0, 0, 0});
    popup.wellDoneText = &text;
    popup.Appear();
    int frames = 0;
    // The 600 frame limit, ten seconds at 60 frames a second, keeps a popup that never appears
    // from hanging the test.
    while (popup.UIState() != UIState::IsVisible && frames++ < 600)
        RunFrames(1);
    ASSERT_EQ(popup.UIState(), UIState::IsVisible);
    engine::ObjectRef<ui::ConfettiPopup> ref(&popup);
    int shown = 0;
    float largest = 0;
    // The reference is tested first because the popup may destroy itself, and its state should not
    // be read through an empty reference.
    while (ref && ref->UIState() == UIState::IsVisible && shown < 600) {
        RunFrames(1);
        ++shown;
        largest = std::max(largest, text.localScale().x);
    }
    const double seconds = shown / 60.0;
    // 1.72 s is 103.2 frames, so at least 104 must be counted; the upper bound of 1.82 s is 109.2
    // frames and allows up to 109.
    EXPECT_GE(seconds, 1.72);
    EXPECT_LE(seconds, 1.72 + 6 / 60.0 + 1e-9) << "at most a frame per step more";
    EXPECT_GT(largest, 0.99f) << "the text grew to full size before it shrank";
}

TEST_F(SimplePopupsTest, ALayoutSwitchOffLeavesLayoutRunningForFiveFramesAndOpensInReverse) {
    auto& go = engine::GameObject::Create("Layout");
    go.AddComponent<engine::RectTransform>();
    auto& group = go.AddComponent<engine::VerticalLayoutGroup>();
    // Inactive while the handler is set up, so closeAtStart and the group list are in place when
    // activation lets it start.
    go.SetActive(false);
    auto& handler = go.AddComponent<ui::LayoutGroupHandler>();
    handler.closeAtStart = true;
    handler.layoutGroups.emplace_back(&group);
    go.SetActive(true);
    RunFrames(5);
    // The group survives five frames and is switched off during the sixth.
    EXPECT_TRUE(group.enabled());
    RunFrames(1);
    EXPECT_FALSE(group.enabled());
    handler.Open();
    EXPECT_TRUE(group.enabled());
}

} // namespace
