/*
 * Checks how template instances are built: the builder runs first, then an optional per-call step,
 * then the world's instantiate hook, and only after those does anything wake. The fixture installs
 * a hook that logs the root's name and fills a field on the components below it, and registers a
 * tile template and a row that nests two tiles. A component that writes its field values into the
 * log when it wakes makes a wrong order visible as text. Other tests cover inactive parents,
 * unknown names, builders that throw and repeated registration.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/Templates.h"
#include "support/LifecycleProbe.h"
#include "support/SceneFixture.h"

using engine::GameObject;
using engine::Object;
using engine::ObjectRef;
using engine::Templates;
using testsupport::CallLog;
using testsupport::LifecycleProbe;

namespace {

// Notes in Awake what its fields held, to show the builder and the hooks ran before it woke.
class Configured : public engine::Component {
public:
    Configured(std::shared_ptr<CallLog> log, std::string tag) : log_(std::move(log)), tag_(std::move(tag)) {}
    // The starting values tell a skipped step apart: "unset" means no builder wrote the field,
    // "none" that the hook missed the component.
    std::string setting = "unset";
    std::string injected = "none";

protected:
    void Awake() override { log_->push_back(tag_ + ".Awake(" + setting + "," + injected + ")"); }

private:
    std::shared_ptr<CallLog> log_;
    std::string tag_;
};

class TemplatesTest : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        world.SetInstantiateHook([log = log](GameObject& root) {
            log->push_back("hook(" + root.name() + ")");
            // The search runs from the outer root, so one hook call also reaches the components of
            // nested instances.
            for (auto* c : root.GetComponentsInChildren<Configured>(true))
                c->injected = "yes";
        });
        Templates::Register("Tile", [log = log](GameObject& root) {
            // The field is set after AddComponent returns, which only reaches Awake because the
            // instance is kept from waking until its builder is done.
            root.AddComponent<Configured>(log, "tile").setting = "set";
            auto& letter = GameObject::Create("Letter", root);
            letter.AddComponent<Configured>(log, "letter").setting = "set";
        });
        // A row holds two tiles, made from the tile template inside its own builder.
        Templates::Register("Row", [log = log](GameObject& root) {
            root.AddComponent<Configured>(log, "row");
            Templates::Instantiate("Tile", root);
            Templates::Instantiate("Tile", root);
        });
    }
    std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
};

TEST_F(TemplatesTest, InstanceIsBuiltAndInjectedBeforeAnyAwake) {
    auto& parent = GameObject::Create("Board");
    GameObject* tile = Templates::Instantiate("Tile", parent);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->name(), "Tile");
    EXPECT_EQ(tile->transform().parent(), &parent.transform());
    EXPECT_EQ(*log, (CallLog{"hook(Tile)", "tile.Awake(set,yes)", "letter.Awake(set,yes)"}));
}

TEST_F(TemplatesTest, NestedInstancesWakeWithTheOuterOneAndAreHookedOnce) {
    GameObject* row = Templates::Instantiate("Row");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->transform().childCount(), 2);
    // One hook line, one for the row and two for each tile make six. The row says "unset" because
    // its builder leaves that field alone.
    EXPECT_EQ(*log, (CallLog{"hook(Row)", "row.Awake(unset,yes)", "tile.Awake(set,yes)",
                             "letter.Awake(set,yes)", "tile.Awake(set,yes)", "letter.Awake(set,yes)"}));
}

TEST_F(TemplatesTest, InactiveParentHoldsTheInstanceAsleep) {
    auto& parent = GameObject::Create("Hidden");
    parent.SetActive(false);
    Templates::Instantiate("Tile", parent);
    EXPECT_EQ(*log, (CallLog{"hook(Tile)"}));
    parent.SetActive(true);
    // The hook line from before plus the Awakes of the tile and its letter; the hook does not run
    // again on activation.
    EXPECT_EQ(log->size(), 3u);
}

TEST_F(TemplatesTest, PerCallPrepareRunsBeforeTheWorldHook) {
    Templates::Instantiate("Tile", nullptr,
                           [log = log](GameObject& root) { log->push_back("prepare(" + root.name() + ")"); });
    EXPECT_EQ(log->at(0), "prepare(Tile)");
    EXPECT_EQ(log->at(1), "hook(Tile)");
}

TEST_F(TemplatesTest, UnknownTemplateIsLoggedAndGivesNothing) {
    core::LogCapture capture;
    EXPECT_EQ(Templates::Instantiate("Nope"), nullptr);
    EXPECT_TRUE(capture.Contains(core::LogSeverity::Error, "'Nope'"));
    EXPECT_TRUE(log->empty());
}

TEST_F(TemplatesTest, FailingBuilderLeavesNoHalfBuiltObjectAwake) {
    // Throws after adding a component, so there is a partly built object to clean away.
    Templates::Register("Broken", [log = log](GameObject& root) {
        root.AddComponent<LifecycleProbe>(log, "broken");
        throw std::runtime_error("missing sprite");
    });
    const auto before = world.objectCount();
    EXPECT_THROW(Templates::Instantiate("Broken"), std::runtime_error);
    EXPECT_EQ(world.objectCount(), before);
    // Gives anything left behind a frame in which to wake or start. The empty log also shows that
    // the hook was not called for the failed instance.
    RunFrames(1);
    EXPECT_TRUE(log->empty());
}

TEST_F(TemplatesTest, InstantiateWithABuilderAndRegisteringAgainReplaces) {
    GameObject& made = Object::Instantiate([](GameObject& root) { root.setName("Made"); });
    EXPECT_EQ(made.name(), "Made");
    EXPECT_EQ(log->front(), "hook(Made)");

    core::LogCapture capture;
    Templates::Register("Tile", [](GameObject& root) { root.setLayer(5); });
    EXPECT_TRUE(capture.Contains(core::LogSeverity::Warning, "'Tile'"));
    // The layer comes from the second builder, so the warning does not stop the replacement.
    EXPECT_EQ(Templates::Instantiate("Tile")->layer(), 5);
}

TEST_F(TemplatesTest, RegisterOnceKeepsWhatIsThereAndAddsWhatIsNot) {
    core::LogCapture capture;
    Templates::RegisterOnce("Tile", [](GameObject& root) { root.setLayer(5); });
    Templates::RegisterOnce("Key", [](GameObject& root) { root.setLayer(7); });
    EXPECT_FALSE(capture.Contains(core::LogSeverity::Warning, "registered again"));
    // The fixture's tile builder sets no layer, so a 5 could only come from the builder that
    // should have been ignored.
    EXPECT_NE(Templates::Instantiate("Tile")->layer(), 5) << "the first tile builder was replaced";
    EXPECT_EQ(Templates::Instantiate("Key")->layer(), 7);
}

} // namespace
