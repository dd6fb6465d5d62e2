/*
 * Runs tutorial overlays made by a TutorialService in a scene and checks where they sit, when they
 * move, what they log and when they go away. The fixture wires the service to a container, a
 * settings object and a canvas. The tests ask the service for an overlay, usually make it appear,
 * and let the scene run for set times before looking at it. The settings object stays shared with
 * the service, so a test can change the template list after setup. Log lines are gathered from the
 * fixture's construction on, so a message can be looked for after the call that caused it.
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
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "support/SceneFixture.h"
#include "ui/tutorial/HandTutorials.h"
#include "ui/tutorial/TextTutorials.h"
#include "ui/tutorial/TutorialService.h"

namespace {

using ui::UIState;

// Empty on purpose: the test looks at whether a pointer to one arrived, not at what it holds.
struct Coach {};

// A tap overlay with a collaborator of its own, to show that the container fills it.
class CoachedTap : public ui::TapHandTutorial {
public:
    // Stays null until Construct runs, so a non-null value proves that the injection took place.
    std::shared_ptr<Coach> coach;
    void Construct(core::Optional<Coach> c) { coach = c.Ptr(); }

protected:
    // Here *this has the static type CoachedTap, so the container is handed the class that
    // declares Construct and not its base.
    void InjectTutorial(core::DiContainer& container) override { container.Inject(*this); }
};

class TutorialServiceTest : public testsupport::SceneFixture {
protected:
    TutorialServiceTest() {
        // The hook receives a view, so the text is copied into a string that outlives the logging
        // call.
        logHook = core::Log::AddHook([this](core::LogSeverity, std::string_view line) { logLines.emplace_back(line); });
        container->Bind<Coach>().FromInstance(std::make_shared<Coach>());
        // Appended behind the templates the settings already hold. A search for a plain tap
        // overlay therefore meets the standard one first, although CoachedTap would fit as well.
        settings->HandTutorialPrefabs.push_back(ui::HandTutorialTemplate::Of<CoachedTap>(
            "CoachedTap", [](engine::GameObject& root) { ui::detail::BuildHandTutorial<CoachedTap>(root); }));
        // The factory comes from the same container that binds Coach, which is how overlays built
        // later can receive it.
        tutorials.Construct(core::Optional<ui::TutorialService::Settings>(settings),
                            core::Optional<ui::BaseHandTutorial::Factory>(
                                container->Instantiate<ui::BaseHandTutorial::Factory>()));
        auto& go = engine::GameObject::Create("Canvas");
        canvas = &go.AddComponent<engine::Canvas>();
        // Gives the canvas a child beforehand, so that being last among the siblings says
        // something about the order.
        engine::GameObject::Create("Below", &canvas->transform());
        tutorials.SetCanvas(canvas);
    }
    // The hook captures this, so it has to go before logLines is destroyed with the members.
    ~TutorialServiceTest() override { core::Log::RemoveHook(logHook); }
    // Matches part of a line, so a test need not know what else the logger puts around the
    // message.
    bool Logged(const std::string& text) const {
        for (const auto& line : logLines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    static engine::Vector2 Place(const ui::BaseHandTutorial& tutorial) {
        return tutorial.RectTransform()->anchoredPosition();
    }

    // Declared ahead of the service, so members being destroyed in reverse order keeps the
    // container alive longer than the service.
    std::shared_ptr<core::DiContainer> container = core::DiContainer::Create();
    std::shared_ptr<ui::TutorialService::Settings> settings = std::make_shared<ui::TutorialService::Settings>();
    ui::TutorialService tutorials;
    engine::Canvas* canvas = nullptr;
    std::vector<std::string> logLines;
    int logHook = 0;
};

TEST_F(TutorialServiceTest, CreateBuildsTheFirstFittingTemplateThroughTheContainerOnTopOfTheCanvas) {
    auto* tap = tutorials.Create<ui::TapHandTutorial>();
    ASSERT_NE(tap, nullptr);
    EXPECT_EQ(dynamic_cast<CoachedTap*>(tap), nullptr) << "the standard tap template comes first";
    auto* coached = tutorials.Create<CoachedTap>();
    ASSERT_NE(coached, nullptr);
    EXPECT_NE(coached->coach, nullptr);
    EXPECT_EQ(coached->transform().parent(), &canvas->transform());
    EXPECT_EQ(coached->transform().GetSiblingIndex(), canvas->transform().childCount() - 1);

    // The service reads the same settings object, so emptying the list here leaves it without a
    // template to fit, and Create returns null and logs instead of failing hard.
    settings->HandTutorialPrefabs.clear();
    EXPECT_EQ(tutorials.Create<ui::SlideHandTutorial>(), nullptr);
    EXPECT_TRUE(Logged("Hand tutorial prefab can not be found on handTutorialPrefabs List. Please add prefab to "
                       "list on TutorialService!"));
}

TEST_F(TutorialServiceTest, PositionsInOrderStartAtTheSecondAndWrap) {
    auto* tap = tutorials.Create<ui::TapHandTutorial>();
    tap->SetAppearPositions({{0, 0}, {10, 0}, {20, 0}});
    std::vector<float> seen;
    for (int i = 0; i < 4; ++i)
        seen.push_back(tap->AppearPosition().x);
    // Each call steps forward before it reads: from index 0 the calls give index 1, 2, then 0
    // after the wrap, then 1 again. An empty list yields 0 rather than indexing into nothing.
    EXPECT_EQ(seen, (std::vector<float>{10, 20, 0, 10}));
    tap->SetAppearPositions({});
    EXPECT_EQ(tap->AppearPosition().x, 0.0f);
}

TEST_F(TutorialServiceTest, ATapOverlayHopsBetweenItsPlacesAndTapsInPlaceWithOne) {
    auto* tap = tutorials.Create<ui::TapHandTutorial>();
    // Traced by index: Appear takes 1 (x = -100), the first tap uses up 2 without moving, and the
    // first hop goes to 0 (x = 100). The third place, x = 0, is therefore not a stop in this
    // stretch.
    tap->SetAppearPositions({{100, 0}, {-100, 0}, {0, 0}});
    tap->Appear();
    EXPECT_FLOAT_EQ(Place(*tap).x, -100.0f) << "the second place first";
    // The first tap takes the next place without going there: fade (0.15 s), press and release
    // (0.3 s each); then the hop to the place after, taking delayBetweenLoops (0.3 s).
    RunSeconds(0.15 + 0.6 - 0.05);
    EXPECT_FLOAT_EQ(Place(*tap).x, -100.0f);
    // Now at 0.9 s. The hop began at 0.75 s and lasts 0.3 s, so the hand is about halfway and must
    // lie strictly between the two places.
    RunSeconds(0.2);
    EXPECT_FLOAT_EQ(tap->handContainer->localScale().x, 1.0f) << "no tap while it hops";
    const float midway = Place(*tap).x;
    EXPECT_GT(midway, -100.0f);
    EXPECT_LT(midway, 100.0f);
    // At 1.1 s the hop, due to end at 1.05 s, is over.
    RunSeconds(0.2);
    EXPECT_NEAR(Place(*tap).x, 100.0f, 0.5f);
    // One more tap and hop end at 1.95 s, and the clock stands at 2.0 s. This hop goes to index 1,
    // so later taps do not use up a place as the first did.
    RunSeconds(0.6 + 0.3);
    EXPECT_NEAR(Place(*tap).x, -100.0f, 0.5f);

    auto* still = tutorials.Create<ui::TapHandTutorial>();
    still->SetAppearPosition({50, 50});
    still->Appear();
    // Samples spread over 2 s cover more than one full tap and pause, so a hop would show up in at
    // least one of them.
    for (int i = 0; i < 5; ++i) {
        RunSeconds(0.4);
        EXPECT_FLOAT_EQ(Place(*still).x, 50.0f);
    }
}

TEST_F(TutorialServiceTest, ABlankTextHidesTheBubbleAndATextOverlayWithoutTextSaysSo) {
    auto* slide = tutorials.Create<ui::SlideHandTutorial>();
    slide->Appear();
    RunFrames(2);
    // Stops the test here if there is no bubble, since the next line dereferences it.
    ASSERT_TRUE(slide->textArea);
    EXPECT_FALSE(slide->textArea->gameObject().activeSelf());
    slide->SetText("Slide to choose", false);
    RunFrames(2);
    EXPECT_TRUE(slide->textArea->gameObject().activeSelf());
    EXPECT_GT(slide->textArea->rectTransform().sizeDelta().x, 0.0f);

    // Unlike the hand overlay above, which may go without words, this kind reports the missing
    // text, and its bubble is hidden too.
    auto* text = tutorials.Create<ui::TextTutorial>();
    text->Appear();
    RunFrames(1);
    EXPECT_TRUE(Logged("Text is null!"));
    EXPECT_FALSE(text->textArea->gameObject().activeSelf());
}

TEST_F(TutorialServiceTest, RepositionPutsATextOverlayBackOnItsAnchor) {
    auto* text = tutorials.Create<ui::HeaderTextTutorial>();
    text->Reposition();
    EXPECT_FLOAT_EQ(Place(*text).x, 0.0f) << "nothing without an anchor";
    // The anchor shares the canvas as parent with the overlay, so the two anchored positions can
    // be compared directly.
    auto& anchor = engine::MakeUiElement("Anchor", canvas->transform(), {120, 300}, {10, 10});
    text->SetAnchor(&anchor);
    text->SetTextValue("Daily challenge");
    text->Appear();
    EXPECT_FLOAT_EQ(Place(*text).x, 120.0f);
    // Moved after the overlay has appeared, so the new place can come only from Reposition reading
    // the anchor again.
    anchor.setAnchoredPosition({-40, 80});
    text->Reposition();
    EXPECT_FLOAT_EQ(Place(*text).x, -40.0f);
    EXPECT_FLOAT_EQ(Place(*text).y, 80.0f);
}

TEST_F(TutorialServiceTest, DisappearDuringTheHandAnimationFadesOutAndDestroysTheOverlay) {
    for (auto* made : std::vector<ui::BaseHandTutorial*>{
             tutorials.Create<ui::SlideHandTutorial>(), tutorials.Create<ui::TapAndHoldHandTutorial>(),
             tutorials.Create<ui::EightSlideHandTutorial>(), tutorials.Create<ui::TapHandTutorial>()}) {
        ASSERT_NE(made, nullptr);
        // Tracks whether the object still exists. The raw pointer must not be used once the
        // overlay is destroyed, so the last checks go through this reference.
        engine::ObjectRef<ui::BaseHandTutorial> tutorial(made);
        made->Appear();
        // Long enough for the 0.15 s fade-in to finish, so Disappear starts from full alpha while
        // the hand is still moving.
        RunSeconds(0.6);
        EXPECT_FLOAT_EQ(made->CanvasGroup()->alpha(), 1.0f);
        made->Disappear();
        RunSeconds(0.1);
        EXPECT_TRUE(tutorial);
        RunSeconds(0.1);
        EXPECT_FALSE(tutorial) << "gone after its 0.15 s fade";
    }
}

} // namespace
