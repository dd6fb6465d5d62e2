/*
 * Checks helpers for the components of live objects: finding animator parameters, adding a
 * component once, copying one to another object, and measuring or scaling an object by its
 * renderers. Small component types defined here give the tests full control over bounds and saved
 * fields. Copying relies on the source type deriving from CopyableComponent and writing its own
 * fields, and the measuring helpers combine the renderers of an object and its children.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/sprites/SpriteRenderer.h"
#include "engine/ui/UiFixture.h"
#include "foundation/utils/ComponentHelpers.h"

namespace {
using namespace foundation;
using engine::Bounds;
using engine::GameObject;
using engine::Vector3;

// A renderer with a box set by the test.
class BoxRenderer : public engine::Renderer {
public:
    // Returned unchanged by bounds(), so the object's transform has no influence and the expected
    // unions can be worked out by hand.
    Bounds box;
    Bounds bounds() const override { return box; }
    void BuildMesh(float, std::vector<engine::MeshBatch>&) const override {}
};

// Saves `speed` and `label`; `hits` is run-time state.
class Copyable : public engine::Component, public CopyableComponent<Copyable> {
public:
    float speed = 1;
    std::string label = "plain";
    int hits = 0;
    int awakeCount = 0;
    // Hands over the saved fields one by one. A new saved field has to be added here too, or
    // copies will silently keep its default; hits and awakeCount stay out, which lets the test
    // tell this from a copy of the whole object.
    void CopySerializedFieldsTo(Copyable& copy) const {
        copy.speed = speed;
        copy.label = label;
    }

protected:
    void Awake() override { ++awakeCount; }
};

// Lacks the CopyableComponent base, which makes it the type that CopyComponent has to refuse.
class Plain : public engine::Component {};

class ComponentHelpersTest : public testsupport::UiFixture {};

TEST_F(ComponentHelpersTest, AnimatorParameters) {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddParameter("Open", engine::AnimatorControllerParameterType::Bool);
    controller->AddParameter("Speed", engine::AnimatorControllerParameterType::Float);
    auto& animator = GameObject::Create("Animated").AddComponent<engine::Animator>();
    EXPECT_FALSE(HasParameter(animator, "Open")); // no controller yet
    animator.setRuntimeAnimatorController(controller);
    EXPECT_TRUE(HasParameter(animator, "Open"));
    EXPECT_TRUE(HasParameter(animator, "Speed"));
    // Names are compared with case, so "open" does not find "Open".
    EXPECT_FALSE(HasParameter(animator, "open"));
    EXPECT_FALSE(HasParameter(animator, ""));
}

TEST_F(ComponentHelpersTest, GetOrAddComponentAddsOnce) {
    auto& go = GameObject::Create("Object");
    Plain& first = GetOrAddComponent<Plain>(go);
    Plain& second = GetOrAddComponent<Plain>(go);
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(go.GetComponents<Plain>().size(), 1u);
}

TEST_F(ComponentHelpersTest, CopyComponentCopiesSavedFieldsOnly) {
    auto& source = GameObject::Create("Source").AddComponent<Copyable>();
    source.speed = 2.5f;
    source.label = "fast";
    source.hits = 7;
    auto& destination = GameObject::Create("Destination");

    engine::Component* copied = CopyComponent(destination, source);
    // The result comes back as a base pointer, so the cast also proves that the new component has
    // the source's own type.
    auto* copy = dynamic_cast<Copyable*>(copied);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(&copy->gameObject(), &destination);
    EXPECT_EQ(copy->speed, 2.5f);
    EXPECT_EQ(copy->label, "fast");
    EXPECT_EQ(copy->hits, 0);
    EXPECT_EQ(copy->awakeCount, 1); // a live component of its own

    // A component without the copy hook is refused, not half copied.
    auto& plain = GameObject::Create("Plain").AddComponent<Plain>();
    EXPECT_EQ(CopyComponent(destination, plain), nullptr);
    // Refusal has to come before anything is added: no empty Plain may be left on the destination.
    EXPECT_EQ(destination.GetComponent<Plain>(), nullptr);
}

TEST_F(ComponentHelpersTest, BoundsOverRenderers) {
    auto& root = GameObject::Create("Root");
    // Without renderers both functions return a default box instead of failing.
    EXPECT_EQ(GetBounds(root), Bounds());
    EXPECT_EQ(GetVisibleBounds(root), Bounds());

    auto& a = root.AddComponent<BoxRenderer>();
    a.box = Bounds({10, 10, 0}, {2, 2, 0});
    auto& child = GameObject::Create("Child", root);
    auto& b = child.AddComponent<BoxRenderer>();
    b.box = Bounds({20, 10, 0}, {2, 4, 0});
    auto& hiddenChild = GameObject::Create("Hidden", root);
    hiddenChild.AddComponent<BoxRenderer>().box = Bounds({100, 100, 100}, {1, 1, 1});
    hiddenChild.SetActive(false);

    const Bounds all = GetBounds(root);
    // The first box spans 9..11 on both axes, the second 19..21 by 8..12, so together they reach
    // from (9, 8) to (21, 12). Counting the inactive child would stretch the result to beyond 100.
    EXPECT_EQ(all.min(), Vector3(9, 8, 0));
    EXPECT_EQ(all.max(), Vector3(21, 12, 0));

    a.setEnabled(false);
    // GetBounds leaves out inactive objects but still counts disabled renderers; only
    // GetVisibleBounds drops those as well.
    EXPECT_EQ(GetBounds(root), all);
    EXPECT_EQ(GetVisibleBounds(root), b.box); // starts from the first enabled one, not from zero
    b.setEnabled(false);
    EXPECT_EQ(GetVisibleBounds(root), Bounds());
}

TEST_F(ComponentHelpersTest, ScaleToBoundsUsesTheTightestAxis) {
    auto& go = GameObject::Create("Sprite");
    auto& renderer = go.AddComponent<engine::SpriteRenderer>();
    renderer.setSprite(engine::Sprite::Create(engine::Texture2D::Create(200, 100))); // 2 x 1 units
    ASSERT_EQ(GetVisibleBounds(go).size(), Vector3(2, 1, 0));

    // x allows twice the size, y four times; the flat depth takes no part.
    ScaleToBounds(go, Bounds({0, 0, 0}, {4, 4, 0}));
    // The ratios are 4 / 2 = 2 and 4 / 1 = 4. The smaller one is applied to all three axes, so the
    // sprite keeps its proportions and fits the box on both sides.
    EXPECT_EQ(go.transform().localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(GetVisibleBounds(go).size(), Vector3(4, 2, 0));

    // Nothing visible: the scale stays.
    renderer.setEnabled(false);
    ScaleToBounds(go, Bounds({0, 0, 0}, {1, 1, 1}));
    EXPECT_EQ(go.transform().localScale(), Vector3(2, 2, 2));
}

} // namespace
