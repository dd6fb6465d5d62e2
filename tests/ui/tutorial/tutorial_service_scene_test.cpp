#include <memory>

#include <gtest/gtest.h>

#include "core/di/DiContainer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "support/SceneFixture.h"
#include "ui/tutorial/TutorialService.h"

namespace {

struct Coach {};

class TapTutorial : public ui::BaseHandTutorial {
public:
    std::shared_ptr<Coach> coach;
    void Construct(core::Optional<Coach> c) { coach = c.Ptr(); }

protected:
    void InjectTutorial(core::DiContainer& container) override { container.Inject(*this); }
};
class SlideTutorial : public ui::BaseHandTutorial {};

class TutorialServiceTest : public testsupport::SceneFixture {
protected:
    TutorialServiceTest() {
        container->Bind<Coach>().FromInstance(std::make_shared<Coach>());
        auto settings = std::make_shared<ui::TutorialService::Settings>();
        settings->HandTutorialPrefabs.push_back(
            ui::HandTutorialTemplate::Of<TapTutorial>("Tap", [](engine::GameObject& root) {
                root.AddComponent<engine::RectTransform>();
                root.AddComponent<engine::CanvasGroup>();
                auto& tutorial = root.AddComponent<TapTutorial>();
                tutorial.hand = &engine::MakeUiElement("Hand", root.transform(), {0, 0}, {80, 80});
            }));
        tutorials.Construct(core::Optional<ui::TutorialService::Settings>(settings),
                            core::Optional<ui::BaseHandTutorial::Factory>(
                                container->Instantiate<ui::BaseHandTutorial::Factory>()));
    }
    std::shared_ptr<core::DiContainer> container = core::DiContainer::Create();
    ui::TutorialService tutorials;
};

TEST_F(TutorialServiceTest, CreateBuildsThroughTheContainerHiddenOnTopOfTheCanvas) {
    auto* tutorial = tutorials.Create<TapTutorial>();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_NE(tutorial->coach, nullptr);
    EXPECT_EQ(tutorial->transform().parent(), &tutorials.Canvas()->transform());
    EXPECT_FLOAT_EQ(tutorial->CanvasGroup()->alpha(), 0.0f);

    tutorial->SetAppearPositions({{10, 20}, {30, 40}});
    tutorial->Appear();
    EXPECT_FLOAT_EQ(tutorial->hand->anchoredPosition().x, 10.0f);
    RunSeconds(0.5);
    tutorial->Appear();
    EXPECT_FLOAT_EQ(tutorial->hand->anchoredPosition().x, 30.0f) << "each appear points at the next place";

    EXPECT_EQ(tutorials.Create<SlideTutorial>(), nullptr);
}

} // namespace
