// The predefined feedback's show: pop in, wiggle, then float away fading (or turn back and shrink),
// gone and back in its pool 1.5 s after it appeared with the defaults.
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "core/di/DiContainer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "ui/WaitingSceneFixture.h"
#include "ui/feedback/FeedbackService.h"
#include "ui/feedback/PreDefinedFeedback.h"

namespace {

using ui::PreDefinedFeedback;
using ui::UIState;

// The service under test gets a pool and settings listing a single template, and it places what it
// creates on a canvas. Tests ask the service for a feedback and then look in the same pool to see
// whether it came back.
class PreDefinedFeedbackTest : public uitest::WaitingSceneFixture {
protected:
    PreDefinedFeedbackTest() {
        auto& holder = engine::GameObject::Create("Installer");
        pool = std::make_shared<ui::BaseFeedback::FeedbackPool>(container, &holder.transform(), nullptr);
        auto settings = std::make_shared<ui::FeedbackService::Settings>();
        settings->FeedbackPrefabs = {ui::FeedbackTemplate::Of<PreDefinedFeedback>("Feedback", [](engine::GameObject& root) {
            root.AddComponent<engine::RectTransform>().setSizeDelta({300, 100});
            root.AddComponent<engine::CanvasGroup>();
            auto& feedback = root.AddComponent<PreDefinedFeedback>();
            // The tests read scale and rotation from this child, because the show animates the
            // content while the root keeps its anchored position.
            feedback.content = &engine::MakeUiElement("Content", root.transform(), {0, 0}, {300, 100});
        })};
        feedbacks.Construct(core::Optional<ui::BaseFeedback::FeedbackPool>(pool),
                            core::Optional<ui::FeedbackService::Settings>(settings));
        auto& canvas = engine::GameObject::Create("Canvas").AddComponent<engine::Canvas>();
        canvas.gameObject().AddComponent<engine::RectTransform>();
        // The canvas is set before any test calls Create, so a feedback has somewhere to be shown.
        feedbacks.SetCanvas(&canvas);
    }

    std::shared_ptr<core::DiContainer> container = core::DiContainer::Create();
    std::shared_ptr<ui::BaseFeedback::FeedbackPool> pool;
    ui::FeedbackService feedbacks;
};

TEST_F(PreDefinedFeedbackTest, WithTheDefaultsItFloatsAwayAndIsBackInItsPoolAfterASecondAndAHalf) {
    auto* feedback = feedbacks.Create<PreDefinedFeedback>(false);
    ASSERT_NE(feedback, nullptr);
    EXPECT_EQ(feedback->content->localScale().x, 0) << "reset to scale 0";
    feedback->SetAppearPosition({0, 200});
    feedback->Appear();
    // At 0.3 s the pop is over but the wiggle still runs, so scale is near 1 while the rotation is
    // away from 0.
    RunSeconds(0.3);
    EXPECT_NEAR(feedback->content->localScale().x, 1, 0.05) << "popped in";
    EXPECT_EQ(feedback->RectTransform()->anchoredPosition(), engine::Vector2(0, 200));
    EXPECT_GT(std::fabs(feedback->content->localRotationZ()), 1) << "wiggling";
    // SecondsUntil counts from now, so the 0.3 s already run is added: about 1.2 s more gives the
    // expected 1.5.
    const double gone = 0.3 + SecondsUntil([&] { return feedback->UIState() == UIState::IsInvisible; });
    EXPECT_NEAR(gone, 1.5, 0.1);
    EXPECT_EQ(pool->FreeCount(typeid(PreDefinedFeedback)), 1u);
    EXPECT_EQ(feedback->RotationRepeat(), 5) << "its settings are back to the defaults";
    // The fade lowered the alpha, so a reused feedback would start out transparent if it were not
    // restored.
    EXPECT_EQ(feedback->CanvasGroup()->alpha(), 1);
}

TEST_F(PreDefinedFeedbackTest, WithoutTheFadeItEndsTurnedBackAndShrunk) {
    auto* feedback = feedbacks.Create<PreDefinedFeedback>(false);
    feedback->SetHasFadeOnDisappear(false);
    feedback->SetRotationRepeat(2);
    // The content is held on its own, so it can be read after the feedback has started to go.
    engine::ObjectRef<engine::RectTransform> content(feedback->content.Get());
    feedback->Appear();
    RunFrames(2);
    // Where the show left the content when the feedback began to go.
    SecondsUntil([&] { return feedback->UIState() != UIState::IsVisible && feedback->UIState() != UIState::IsAppearing; });
    const auto lastScale = content->localScale();
    const float lastRotation = content->localRotationZ();
    EXPECT_NEAR(lastScale.x, 0, 0.01);
    EXPECT_NEAR(lastRotation, 0, 0.01);
}

TEST_F(PreDefinedFeedbackTest, AppearingAgainRestartsTheShow) {
    auto* feedback = feedbacks.Create<PreDefinedFeedback>(false);
    feedback->Appear();
    // The first show would end at 1.5 s, which is 0.3 s into the second one. The check after 1.0 s
    // more falls past that point but before the second show's own end.
    RunSeconds(1.2);
    feedback->Appear();
    RunSeconds(1.0);
    EXPECT_NE(feedback->UIState(), UIState::IsInvisible) << "the old show's end does not close the new one";
    // 1.0 + 0.7 = 1.7 s since the second Appear, past the 1.5 s a show lasts.
    RunSeconds(0.7);
    EXPECT_EQ(feedback->UIState(), UIState::IsInvisible);
}

} // namespace
