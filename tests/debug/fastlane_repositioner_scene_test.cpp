// The screenshot button of the developer panel puts every active text overlay back on its anchor and
// leaves inactive and disabled elements alone.
#include <memory>

#include <gtest/gtest.h>

#include "core/di/DiContainer.h"
#include "debug/options/DebugOptionRegistry.h"
#include "debug/screenshots/FastlaneRepositioner.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "support/SceneFixture.h"
#include "ui/tutorial/TextTutorials.h"
#include "ui/tutorial/TutorialService.h"

namespace {

// Counts how often it is asked to reposition, which shows whether an element was visited or passed
// over.
class Probe final : public engine::Component, public ui::IRepositionable {
public:
    void Reposition() override { ++calls; }
    int calls = 0;
};

class FastlaneRepositionerTest : public testsupport::SceneFixture {
protected:
    // The tutorial service needs its settings, a hand factory and a canvas before it can create
    // overlays. The container and the settings are declared above the service, so they are ready
    // when this body runs.
    FastlaneRepositionerTest() {
        tutorials.Construct(core::Optional<ui::TutorialService::Settings>(settings),
                            core::Optional<ui::BaseHandTutorial::Factory>(
                                container->Instantiate<ui::BaseHandTutorial::Factory>()));
        canvas = &engine::GameObject::Create("Canvas").AddComponent<engine::Canvas>();
        tutorials.SetCanvas(canvas);
        registry.Add(std::make_shared<debug::ScreenshotDebugOptions>());
    }
    Probe& MakeProbe(const char* name) { return engine::GameObject::Create(name).AddComponent<Probe>(); }

    std::shared_ptr<core::DiContainer> container = core::DiContainer::Create();
    std::shared_ptr<ui::TutorialService::Settings> settings = std::make_shared<ui::TutorialService::Settings>();
    ui::TutorialService tutorials;
    engine::Canvas* canvas = nullptr;
    debug::DebugOptionRegistry registry;
};

TEST_F(FastlaneRepositionerTest, NothingToPutBackIsNoFailure) {
    // The return value is the number of elements that were asked, so an empty scene gives 0 and
    // the press still succeeds.
    EXPECT_EQ(debug::FastlaneRepositioner::RepositionForSS(), 0u);
    EXPECT_TRUE(registry.Press("Screenshots", "RepositionForSS"));
}

TEST_F(FastlaneRepositionerTest, TheButtonMovesATextOverlayOntoItsAnchorsPresentPlace) {
    auto* text = tutorials.Create<ui::HeaderTextTutorial>();
    ASSERT_NE(text, nullptr);
    // The anchor lies under the canvas that the service uses, so its anchored position can be
    // compared directly with that of the text.
    auto& anchor = engine::MakeUiElement("Anchor", canvas->transform(), {120, 300}, {10, 10});
    text->SetAnchor(&anchor);
    text->SetTextValue("Daily challenge");
    text->Appear();
    RunFrames(2);
    // The anchor moves after the text has appeared, so the place taken on appearing is out of
    // date. The press has to read the anchor again and bring the text to -40, 80.
    anchor.setAnchoredPosition({-40, 80});
    ASSERT_TRUE(registry.Press("Screenshots", "RepositionForSS"));
    EXPECT_FLOAT_EQ(text->RectTransform()->anchoredPosition().x, -40.0f);
    EXPECT_FLOAT_EQ(text->RectTransform()->anchoredPosition().y, 80.0f);
}

TEST_F(FastlaneRepositionerTest, OnlyActiveEnabledElementsAreAsked) {
    auto& active = MakeProbe("Active");
    auto& inactive = MakeProbe("Inactive");
    // Two ways of being left out: here the whole object is switched off, while below the object
    // stays active and just the component is disabled.
    inactive.gameObject().SetActive(false);
    auto& disabled = MakeProbe("Disabled");
    disabled.setEnabled(false);
    // One of three probes counts, and the call counters tell which one it was.
    EXPECT_EQ(debug::FastlaneRepositioner::RepositionForSS(), 1u);
    EXPECT_EQ(active.calls, 1);
    EXPECT_EQ(inactive.calls, 0);
    EXPECT_EQ(disabled.calls, 0);
}

} // namespace
