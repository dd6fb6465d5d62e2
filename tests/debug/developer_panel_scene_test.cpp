// The developer panel on an overlay canvas: the panel key opens it, its widgets take real pointer
// input and run their options, and it takes the pointer only over its own window.
#include <memory>

#include <gtest/gtest.h>

#include "debug/options/DebugOptionRegistry.h"
#include "debug/panel/DeveloperPanel.h"
#include "engine/compose/RenderSystem.h"
#include "engine/input/EventSystem.h"
#include "engine/input/SyntheticInput.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiBuild.h"
#include "support/SceneFixture.h"

namespace {

// An option set whose effects the test can read back: a press raises a counter and the switch
// writes a flag. One option throws, to see how the panel takes a failure.
class CountingSet final : public debug::DebugOptionSet {
public:
    CountingSet() {
        // The order counts: Tools is the first category and starts open, while Other comes second
        // and starts closed. The callbacks point at this object, so it has to outlive their use.
        options_ = {
            debug::ButtonOption("Tools", "Press", [this] { ++presses; }),
            debug::FlagOption("Tools", "Switch", [this] { return flag; }, [this](bool v) { flag = v; }),
            debug::ButtonOption("Tools", "Broken", [] { throw std::runtime_error("it broke"); }),
            debug::ButtonOption("Other", "Hidden", [] {}),
        };
    }
    int presses = 0;
    bool flag = false;
};

class DeveloperPanelTest : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        auto& root = engine::GameObject::Create("DeveloperTools");
        root.AddComponent<engine::Canvas>();
        root.AddComponent<engine::CanvasScaler>();
        panel = &engine::GameObject::Create("Panel", &root.transform()).AddComponent<debug::DeveloperPanel>();
        // The panel covers its whole parent, so a point it refuses lies outside the window and not
        // merely outside the panel's rectangle.
        engine::StretchToParent(panel->rectTransform());
        registry->Add(set);
        panel->SetRegistry(registry);
        // One frame lets the new objects start and be laid out before a test uses them.
        RunFrames(1);
    }
    // Taps the middle of an option as it is placed now. A failed ASSERT leaves this helper but not
    // the calling test, so the checks after it still run.
    void TapOption(const std::string& category, const std::string& name) {
        const auto rect = panel->ItemScreenRect(category, name);
        ASSERT_TRUE(rect) << name << " is not shown";
        engine::input::SyntheticInput::TapScreen(rect->center());
        // The tap is carried out over several frames, so the option has run only once these have
        // passed.
        RunFrames(4);
    }

    // The event system works on the fixture's world, which the base class has already built.
    engine::input::EventSystem events{world};
    std::shared_ptr<debug::DebugOptionRegistry> registry = std::make_shared<debug::DebugOptionRegistry>();
    std::shared_ptr<CountingSet> set = std::make_shared<CountingSet>();
    // The game object owns the panel; this is only a pointer to it.
    debug::DeveloperPanel* panel = nullptr;
};

TEST_F(DeveloperPanelTest, ThePanelKeyOpensAndClosesIt) {
    EXPECT_FALSE(panel->isOpen());
    EXPECT_FALSE(panel->drawsVisibly());
    engine::input::SyntheticInput::PressKey(engine::input::KeyCode::Tab);
    RunFrames(2);
    EXPECT_TRUE(panel->isOpen());
    std::vector<engine::MeshBatch> mesh;
    panel->BuildPixelMesh(1.0f, mesh);
    ASSERT_EQ(mesh.size(), 1u);
    // A plain rectangle takes six indices, so more than 100 means that far more than a background
    // was built.
    EXPECT_GT(mesh[0].indices.size(), 100u); // a window with its text
    engine::input::SyntheticInput::PressKey(engine::input::KeyCode::Tab);
    RunFrames(2);
    EXPECT_FALSE(panel->isOpen());
}

TEST_F(DeveloperPanelTest, TappedWidgetsRunTheirOptionsAndAFailureShowsInThePanel) {
    panel->SetOpen(true);
    RunFrames(2);
    TapOption("Tools", "Press");
    EXPECT_EQ(set->presses, 1);
    TapOption("Tools", "Switch");
    EXPECT_TRUE(set->flag);
    TapOption("Tools", "Broken");
    // The exception stops at the registry, which turns it into the option's name and the
    // exception's text; the panel stays open.
    EXPECT_EQ(registry->lastError(), "Broken: it broke");
    EXPECT_TRUE(panel->isOpen());
    // The second category starts closed: its options are not shown.
    EXPECT_FALSE(panel->ItemScreenRect("Other", "Hidden"));
}

TEST_F(DeveloperPanelTest, ThePanelTakesThePointerOnlyOverItsWindow) {
    panel->SetOpen(true);
    RunFrames(2);
    // Fetched while the panel is open and used again after closing, when the same point must be
    // refused.
    const auto rect = panel->ItemScreenRect("Tools", "Press");
    ASSERT_TRUE(rect);
    EXPECT_TRUE(panel->IsRaycastLocationValid(rect->center(), nullptr));
    EXPECT_FALSE(panel->IsRaycastLocationValid({5, 5}, nullptr)); // the bottom-left corner, outside
    panel->SetOpen(false);
    EXPECT_FALSE(panel->IsRaycastLocationValid(rect->center(), nullptr));
}

} // namespace
