/*
 * Follows feedback objects through the service and its pool: a template is built, injected, shown
 * on the canvas, sent away and taken again. The service finds the template by feedback type in its
 * settings, and the pool keeps the objects that have disappeared. A build counter and pointer
 * comparisons tell a reused object from a new one. Appearing and disappearing are animated, so
 * half a second of frames runs before a final state is checked.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/di/DiContainer.h"
#include "core/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "support/SceneFixture.h"
#include "ui/feedback/FeedbackService.h"

namespace {

using ui::UIState;

// A small service bound in the container, used to show that injection reaches an object made from
// a template.
struct Greeting {
    std::string text = "hello";
};

class ToastFeedback : public ui::BaseFeedback {
public:
    std::shared_ptr<Greeting> greeting;
    int defaultsSet = 0;
    void Construct(core::Optional<Greeting> g) { greeting = g.Ptr(); }

protected:
    // Within this class *this is a ToastFeedback, so the container is given the type that declares
    // the Construct taking a Greeting.
    void InjectFeedback(core::DiContainer& container) override { container.Inject(*this); }
    void SetDefaults() override { ++defaultsSet; }
};
// Has no template in the settings, which makes it the type for the failed lookup.
class EmojiFeedback : public ui::BaseFeedback {};

// The returned builder keeps the pointer and adds one for every object built, so the counter must
// outlive the builder's use.
engine::TemplateBuilder ToastBuilder(int* builds) {
    return [builds](engine::GameObject& root) {
        ++*builds;
        root.AddComponent<engine::RectTransform>();
        root.AddComponent<engine::CanvasGroup>();
        auto& toast = root.AddComponent<ToastFeedback>();
        // The content starts at (0, 10), the position the pool test expects to find restored.
        toast.content = &engine::MakeUiElement("Content", root.transform(), {0, 10}, {100, 50});
    };
}

class FeedbackServiceTest : public testsupport::SceneFixture {
protected:
    // The container and the settings already exist here, since their member initialisers run
    // before the constructor's body.
    FeedbackServiceTest() {
        container->Bind<Greeting>().FromInstance(std::make_shared<Greeting>());
        auto& holder = engine::GameObject::Create("Installer");
        pool = std::make_shared<ui::BaseFeedback::FeedbackPool>(container, &holder.transform(), nullptr);
        settings->FeedbackPrefabs.push_back(
            ui::FeedbackTemplate::Of<ToastFeedback>("Toast", ToastBuilder(&builds)));
        feedbacks.Construct(core::Optional<ui::BaseFeedback::FeedbackPool>(pool),
                            core::Optional<ui::FeedbackService::Settings>(settings));
        canvas = &engine::GameObject::Create("Canvas").AddComponent<engine::Canvas>();
        feedbacks.SetCanvas(canvas);
    }

    std::shared_ptr<core::DiContainer> container = core::DiContainer::Create();
    std::shared_ptr<ui::BaseFeedback::FeedbackPool> pool;
    std::shared_ptr<ui::FeedbackService::Settings> settings =
        std::make_shared<ui::FeedbackService::Settings>();
    ui::FeedbackService feedbacks;
    engine::Canvas* canvas = nullptr;
    int builds = 0;
};

TEST_F(FeedbackServiceTest, AFeedbackGoesBackToItsPoolAndIsTakenAgain) {
    auto* toast = feedbacks.Create<ToastFeedback>(true);
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->greeting->text, "hello");
    EXPECT_EQ(toast->transform().parent(), &canvas->transform());
    // Moves the content away from its starting height of 10, so that the later check on 10 proves
    // a reset.
    toast->content->setAnchoredPosition({0, 200});
    toast->Appear();
    RunSeconds(0.5);
    EXPECT_EQ(toast->UIState(), UIState::IsVisible);

    toast->Disappear();
    RunSeconds(0.5);
    EXPECT_FALSE(toast->gameObject().activeSelf());
    EXPECT_EQ(pool->FreeCount(typeid(ToastFeedback)), 1u);
    EXPECT_FLOAT_EQ(toast->content->anchoredPosition().y, 10.0f) << "back where it was taken from the pool";

    // The free object is handed out again, active, and the counter stays at 1 because nothing new
    // was built.
    auto* again = feedbacks.Create<ToastFeedback>(false);
    EXPECT_EQ(again, toast);
    EXPECT_EQ(builds, 1);
    EXPECT_TRUE(again->gameObject().activeSelf());
}

TEST_F(FeedbackServiceTest, WillResetSendsTheShownOneAwayAndMissingTemplatesAreLogged) {
    feedbacks.Show<ToastFeedback>();
    auto* first = feedbacks.Get<ToastFeedback>();
    RunSeconds(0.5);
    // The first toast is still in use, so the pool cannot return it and a different object comes
    // back. Passing true also starts the first one's disappearance.
    auto* second = feedbacks.Create<ToastFeedback>(true);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->UIState(), UIState::IsDisappearing);

    std::vector<std::string> lines;
    const int hook =
        core::Log::AddHook([&](core::LogSeverity, std::string_view line) { lines.emplace_back(line); });
    EXPECT_EQ(feedbacks.Create<EmojiFeedback>(false), nullptr);
    // The hook writes to the local vector by reference, so it is removed before the assertion
    // below can leave the test early.
    core::Log::RemoveHook(hook);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("Feedback prefab can not be found on feedbackPrefabs List."),
              std::string::npos);

    // Acts on the toast created last; the first one was already on its way out.
    feedbacks.Hide<ToastFeedback>();
    EXPECT_EQ(second->UIState(), UIState::IsDisappearing);
}

} // namespace
