// World space of plain transforms: parent scale and rotation, caching, and re-parenting.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/scene/GameObject.h"
#include "support/SceneFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Adds nothing to the base fixture. The second unnamed namespace further down is this one
// reopened, so its test can use the class too.
class TransformWorldTest : public testsupport::SceneFixture {};

TEST_F(TransformWorldTest, ChildWorldPositionFollowsParentScaleRotationAndTranslation) {
    auto& parent = GameObject::Create("Parent");
    parent.transform().setLocalPosition({10, 20, 5});
    parent.transform().setLocalScale({2, 3, 1});
    parent.transform().setLocalRotationZ(90);
    auto& child = GameObject::Create("Child", parent);
    child.transform().setLocalPosition({1, 1, 2});

    // Scale (2, 3), then a quarter turn: (1, 1) -> (2, 3) -> (-3, 2); then moved by the parent.
    EXPECT_VEC3_NEAR(child.transform().position(), Vector3(7, 22, 7), 1e-4f);
    EXPECT_NEAR(child.transform().rotationZ(), 90, 1e-4f);
    EXPECT_VEC3_NEAR(child.transform().lossyScale(), Vector3(2, 3, 1), 1e-6f);
    EXPECT_VEC3_NEAR(child.transform().InverseTransformPoint({7, 22, 7}), Vector3(0, 0, 0), 1e-4f);
    // Undoing the steps in reverse recovers the child's local position: (7, 22, 7) less (10, 20,
    // 5) is (-3, 2, 2), turned back (2, 3, 2), divided by the scale (1, 1, 2).
    EXPECT_VEC3_NEAR(parent.transform().InverseTransformPoint(child.transform().position()), Vector3(1, 1, 2),
                     1e-4f);
    // Directions turn but keep their length; vectors also scale.
    EXPECT_VEC3_NEAR(parent.transform().TransformDirection({1, 0, 0}), Vector3(0, 1, 0), 1e-5f);
    EXPECT_VEC3_NEAR(parent.transform().TransformVector({1, 0, 0}), Vector3(0, 2, 0), 1e-5f);
}

TEST_F(TransformWorldTest, CachedWorldValuesFollowLaterChangesUpTheHierarchy) {
    auto& a = GameObject::Create("A");
    auto& b = GameObject::Create("B", a);
    auto& c = GameObject::Create("C", b);
    c.transform().setLocalPosition({1, 0, 0});
    // This first read gives the cache something to hold; without it the next check could pass even
    // if a change higher up never invalidated anything.
    EXPECT_VEC3_NEAR(c.transform().position(), Vector3(1, 0, 0), 1e-6f);

    a.transform().setLocalPosition({0, 5, 0});
    EXPECT_VEC3_NEAR(c.transform().position(), Vector3(1, 5, 0), 1e-6f);
    b.transform().setLocalScale({4, 4, 4});
    EXPECT_VEC3_NEAR(c.transform().position(), Vector3(4, 5, 0), 1e-6f);
    // Reading the middle first must not leave the grandchild stale.
    EXPECT_VEC3_NEAR(b.transform().position(), Vector3(0, 5, 0), 1e-6f);
    // The turn takes c's offset (4, 0) to (-4, 0), and a's own (0, 5) is added after it. The
    // change has to pass through b, which was just read.
    a.transform().setLocalRotationZ(180);
    EXPECT_VEC3_NEAR(c.transform().position(), Vector3(-4, 5, 0), 1e-5f);
}

TEST_F(TransformWorldTest, SettingWorldValuesUnderATransformedParent) {
    auto& parent = GameObject::Create("Parent");
    parent.transform().setLocalPosition({100, 0, 0});
    parent.transform().setLocalScale({2, 2, 1});
    parent.transform().setLocalRotationZ(30);
    auto& child = GameObject::Create("Child", parent);

    // The setter has to go back through the parent: (3, 4) less (100, 0) is (-97, 4), which turned
    // by -30 and halved gives a local position near (-41.0, 25.98).
    child.transform().setPosition({3, 4, -1});
    EXPECT_VEC3_NEAR(child.transform().position(), Vector3(3, 4, -1), 1e-4f);
    child.transform().setRotationZ(-15);
    EXPECT_NEAR(child.transform().rotationZ(), -15, 1e-4f);
    // The parent's 30 degrees come off: -15 - 30 = -45.
    EXPECT_NEAR(child.transform().localRotationZ(), -45, 1e-4f);
    // The step is taken along the world axes: x grows by 1, untouched by the parent's scale of 2
    // or by either rotation.
    child.transform().Translate({1, 0, 0});
    EXPECT_VEC3_NEAR(child.transform().position(), Vector3(4, 4, -1), 1e-4f);
}

TEST_F(TransformWorldTest, SetParentKeepsWorldPlacementOnlyWhenAsked) {
    auto& from = GameObject::Create("From");
    from.transform().setLocalPosition({10, 10, 0});
    auto& to = GameObject::Create("To");
    to.transform().setLocalPosition({-5, 0, 2});
    to.transform().setLocalScale({0.5f, 2, 1});
    to.transform().setLocalRotationZ(90);

    auto& kept = GameObject::Create("Kept", from);
    kept.transform().setLocalPosition({1, 2, 3});
    kept.transform().setLocalRotationZ(10);
    auto& moved = GameObject::Create("Moved", from);
    moved.transform().setLocalPosition({1, 2, 3});

    // Keeping the world placement changes the local values: (11, 12, 3) less (-5, 0, 2) is (16,
    // 12, 1), turned back by 90 it is (12, -16, 1), and divided by (0.5, 2, 1) it is (24, -8, 1).
    // The local rotation becomes 10 - 90 = -80.
    kept.transform().SetParent(&to.transform(), true);
    EXPECT_VEC3_NEAR(kept.transform().position(), Vector3(11, 12, 3), 1e-4f);
    EXPECT_NEAR(kept.transform().rotationZ(), 10, 1e-4f);
    EXPECT_VEC3_NEAR(kept.transform().lossyScale(), Vector3(1, 1, 1), 1e-5f);

    moved.transform().SetParent(&to.transform(), false);
    EXPECT_VEC3_NEAR(moved.transform().localPosition(), Vector3(1, 2, 3), 1e-6f);
    // (1, 2) scaled to (0.5, 4), turned to (-4, 0.5), moved by (-5, 0, 2).
    EXPECT_VEC3_NEAR(moved.transform().position(), Vector3(-9, 0.5f, 5), 1e-4f);

    // To the scene root, world placement kept.
    kept.transform().SetParent(nullptr, true);
    // With no parent, local and world values are the same, so the local ones show the kept
    // placement.
    EXPECT_VEC3_NEAR(kept.transform().localPosition(), Vector3(11, 12, 3), 1e-4f);
    EXPECT_NEAR(kept.transform().localRotationZ(), 10, 1e-4f);
}

} // namespace

namespace {

TEST_F(TransformWorldTest, FindLooksUpChildrenByNameAndPath) {
    auto& root = engine::GameObject::Create("Root");
    auto& panel = engine::GameObject::Create("Panel", root);
    auto& button = engine::GameObject::Create("Button", panel);
    EXPECT_EQ(root.transform().Find("Panel"), &panel.transform());
    EXPECT_EQ(root.transform().Find("Panel/Button"), &button.transform());
    EXPECT_EQ(root.transform().Find("Button"), nullptr); // direct children only
    // A path that fails at its last step gives null, not the deepest match, which here would be
    // the panel.
    EXPECT_EQ(root.transform().Find("Panel/Missing"), nullptr);
}

} // namespace
