/*
 * Runs the transform helpers on real scene objects and reads the results back through the
 * transform getters. The tests build small hierarchies whose parents are moved, scaled or turned,
 * so that world and local values differ and a mix-up of the two shows. Steps inside a test build
 * on each other: most position setters start from what the previous one left. The last test also
 * loads a scene and lays out a canvas.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "engine/sprites/SpriteRenderer.h"
#include "engine/ui/UiFixture.h"
#include "foundation/utils/TransformHelpers.h"

namespace {
using namespace foundation;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

// Adds nothing to the UI fixture; it gives these tests a suite name of their own.
class TransformHelpersTest : public testsupport::UiFixture {};

TEST_F(TransformHelpersTest, WorldPositionSetters) {
    auto& parent = GameObject::Create("Parent");
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setLocalScale({2, 2, 2});
    Transform& t = GameObject::Create("Child", parent).transform();
    t.setPosition({1, 2, 3});

    // Each setter must leave the other axes alone, so the expected vectors carry over: after this
    // call y and z are still 2 and 3.
    SetX(t, 5);
    EXPECT_VEC3_NEAR(t.position(), Vector3(5, 2, 3), 1e-5f);
    SetY(t, 6);
    SetZ(t, 7);
    EXPECT_VEC3_NEAR(t.position(), Vector3(5, 6, 7), 1e-5f);
    SetXY(t, {1, 1});
    EXPECT_VEC3_NEAR(t.position(), Vector3(1, 1, 7), 1e-5f);
    SetXY(t, 2, 3);
    EXPECT_VEC3_NEAR(t.position(), Vector3(2, 3, 7), 1e-5f);
    // The second component of the pair goes to z, not y: {4, 5} gives x 4 and z 5, while y keeps
    // the 3 set before.
    SetXZ(t, {4, 5});
    EXPECT_VEC3_NEAR(t.position(), Vector3(4, 3, 5), 1e-5f);
    SetXZ(t, 0, 0);
    EXPECT_VEC3_NEAR(t.position(), Vector3(0, 3, 0), 1e-5f);
    AddToPosition(t, {1, 1, 1});
    EXPECT_VEC3_NEAR(t.position(), Vector3(1, 4, 1), 1e-5f);
    // Local values undo the parent's offset of 10 and scale of 2: (1 - 10) / 2 = -4.5, 4 / 2 = 2
    // and 1 / 2 = 0.5.
    EXPECT_VEC3_NEAR(t.localPosition(), Vector3(-4.5f, 2, 0.5f), 1e-5f);
}

TEST_F(TransformHelpersTest, PosesAndReset) {
    auto& parent = GameObject::Create("Parent");
    parent.transform().setPosition({1, 0, 0});
    parent.transform().setLocalRotationZ(30);
    Transform& t = GameObject::Create("Child", parent).transform();
    t.setLocalPosition({2, 0, 0});
    t.setLocalRotationZ(15);
    t.setLocalScale({3, 3, 3});

    EXPECT_EQ(LocalPose(t), (TransformPose{{2, 0, 0}, 15}));
    const TransformPose world = Pose(t);
    // The parent's 30 degrees and the child's own 15 add up, as both turn about z.
    EXPECT_NEAR(world.rotationZ, 45, 1e-4f);
    EXPECT_VEC3_NEAR(world.position, t.position(), 1e-6f);

    // The position is reset in world space, so under a parent at (1, 0, 0) the local position does
    // not become zero. Rotation and scale are reset in local space, and the child still follows
    // the parent's turn.
    ResetTransformation(t);
    EXPECT_VEC3_NEAR(t.position(), Vector3(0, 0, 0), 1e-5f);
    EXPECT_EQ(t.localRotationZ(), 0);
    EXPECT_EQ(t.localScale(), Vector3(1, 1, 1));
}

TEST_F(TransformHelpersTest, NamesChildrenAndLayers) {
    auto& root = GameObject::Create("Root");
    auto& panel = GameObject::Create("Panel", root);
    auto& first = GameObject::Create("Button", panel);
    auto& second = GameObject::Create("Label", panel);
    auto& grandchild = GameObject::Create("Icon", first);

    EXPECT_EQ(GetLongName(&root.transform()), "/Root");
    EXPECT_EQ(GetLongName(&panel.transform()), "/Root/Panel");
    EXPECT_EQ(GetLongName(&grandchild.transform()), "/Root/Panel/Button/Icon");
    EXPECT_EQ(GetLongName(nullptr), "");

    // Direct children only, in the order they were created; Icon, one level deeper, is not listed.
    EXPECT_EQ(GetChildren(panel.transform()),
              (std::vector<Transform*>{&first.transform(), &second.transform()}));
    EXPECT_TRUE(GetChildren(grandchild.transform()).empty());

    // The layer goes to the object and its whole subtree, down to Icon, but not up to the root.
    SetLayer(panel.transform(), 5);
    EXPECT_EQ(root.layer(), 0);
    EXPECT_EQ(panel.layer(), 5);
    EXPECT_EQ(first.layer(), 5);
    EXPECT_EQ(second.layer(), 5);
    EXPECT_EQ(grandchild.layer(), 5);
}

TEST_F(TransformHelpersTest, CenterOnChildrenMovesOnlyTheParent) {
    auto& parent = GameObject::Create("Parent");
    parent.transform().setPosition({100, 0, 0});
    parent.transform().setLocalScale({2, 2, 1});
    auto& a = GameObject::Create("A", parent);
    auto& b = GameObject::Create("B", parent);
    auto& c = GameObject::Create("C", parent);
    // The children are placed in world space after the parent is moved and scaled, so the parent's
    // transform does not enter the expected mean: (0 + 6 + 0) / 3 = 2, (0 + 0 + 9) / 3 = 3, (0 + 3
    // + 0) / 3 = 1.
    a.transform().setPosition({0, 0, 0});
    b.transform().setPosition({6, 0, 3});
    c.transform().setPosition({0, 9, 0});

    CenterOnChildren(parent.transform());
    EXPECT_VEC3_NEAR(parent.transform().position(), Vector3(2, 3, 1), 1e-4f);
    // Moving the parent alone would drag the children along, so their world positions must be kept
    // through the move. The sibling order checked below has to survive as well.
    EXPECT_VEC3_NEAR(a.transform().position(), Vector3(0, 0, 0), 1e-4f);
    EXPECT_VEC3_NEAR(b.transform().position(), Vector3(6, 0, 3), 1e-4f);
    EXPECT_VEC3_NEAR(c.transform().position(), Vector3(0, 9, 0), 1e-4f);
    EXPECT_EQ(GetChildren(parent.transform()),
              (std::vector<Transform*>{&a.transform(), &b.transform(), &c.transform()}));

    // Without children there is no mean: the object stays put instead of going to NaN.
    auto& lonely = GameObject::Create("Lonely");
    lonely.transform().setPosition({1, 2, 3});
    CenterOnChildren(lonely.transform());
    EXPECT_EQ(lonely.transform().position(), Vector3(1, 2, 3));
}

TEST_F(TransformHelpersTest, ObjectsWithinProximity) {
    auto& centre = GameObject::Create("Centre");
    auto& near = GameObject::Create("Near").AddComponent<engine::SpriteRenderer>();
    near.transform().setPosition({3, 4, 0}); // exactly 5 away
    auto& far = GameObject::Create("Far").AddComponent<engine::SpriteRenderer>();
    far.transform().setPosition({6, 0, 0});
    auto& hidden = GameObject::Create("Hidden").AddComponent<engine::SpriteRenderer>();
    // Hidden was never moved and so shares the centre's position: being inactive is all that can
    // keep it out of the results.
    hidden.gameObject().SetActive(false);

    // The limit is inclusive: Near lies at exactly 5, from sides 3 and 4, and is found with a
    // radius of 5.
    EXPECT_EQ(GetObjectsWithinProximity<engine::SpriteRenderer>(centre.transform(), 5),
              (std::vector<engine::SpriteRenderer*>{&near}));
    EXPECT_EQ(GetObjectsWithinProximity<engine::SpriteRenderer>(centre.transform(), 10).size(), 2u);
}

TEST_F(TransformHelpersTest, StoredTemplatesAndRootCanvasPosition) {
    // The start-up scene is outside the build list; a loaded build scene is not.
    auto& loose = GameObject::Create("Loose");
    EXPECT_TRUE(IsStoredTemplate(loose));
    EXPECT_TRUE(IsStoredTemplate(loose.transform()));
    engine::SceneManager::RegisterScene("Scenes/Main.scene",
                                        [](engine::Scene) { GameObject::Create("Placed"); });
    // Additive loading keeps the start-up scene, and with it loose, which is used again at the end
    // of the test.
    engine::SceneManager::LoadScene(0, engine::LoadSceneMode::Additive);
    RunFrames(2);
    const engine::Scene main = engine::SceneManager::GetSceneByBuildIndex(0);
    ASSERT_TRUE(main.isLoaded());
    // A fatal check, because front() on an empty list below would be undefined.
    ASSERT_EQ(main.GetRootGameObjects().size(), 1u);
    EXPECT_FALSE(IsStoredTemplate(*main.GetRootGameObjects().front()));

    engine::Canvas& canvas = MakeCanvas();
    canvas.UpdateRootRect();
    auto& panel = MakeRect("Panel", canvas.transform(), {200, 200});
    panel.setAnchoredPosition({100, 50});
    auto& inner = MakeRect("Inner", panel, {10, 10});
    inner.setAnchoredPosition({-20, 5});
    // Anchored positions add up along the chain to the canvas: 100 - 20 = 80 and 50 + 5 = 55. An
    // object under no canvas gives exactly zero.
    EXPECT_VEC3_NEAR(GetRootCanvasPosition(inner), Vector3(80, 55, 0), 1e-3f);
    EXPECT_VEC3_NEAR(GetRootCanvasPosition(loose.transform()), Vector3(0, 0, 0), 0);
}

} // namespace
