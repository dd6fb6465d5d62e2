// Rectangles from anchors, pivot, anchored position and size delta, and their corners in world space.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/scene/GameObject.h"

namespace {

using engine::GameObject;
using engine::Rect;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

class RectTransformTest : public testsupport::SceneFixture {
protected:
    // A root rectangle 400 x 200 with its pivot at the bottom-left corner, at world (1000, 500).
    RectTransform& MakeParent() {
        auto& go = GameObject::Create("Parent");
        auto& rt = go.AddComponent<RectTransform>();
        rt.setPivot({0, 0});
        rt.setSizeDelta({400, 200});
        rt.setLocalPosition({1000, 500, 0});
        return rt;
    }
    RectTransform& MakeChild(RectTransform& parent) {
        auto& go = GameObject::Create("Child", &parent);
        return go.AddComponent<RectTransform>();
    }
};

struct AnchorCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expectedRect;          // local, relative to the pivot
    Vector3 expectedBottomLeft; // world
    Vector3 expectedTopRight;   // world
};

TEST_F(RectTransformTest, AnchorsAndPivotGiveRectAndWorldCorners) {
    const AnchorCase cases[] = {
        // Point anchor in the parent's middle (200, 100), centred pivot.
        {"centre point",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, 20},
         {100, 50},
         {-50, -25, 100, 50},
         {1160, 595, 0},
         {1260, 645, 0}},
        // Top-right corner anchor, pivot at the element's top-right: it hangs inside the corner.
        {"top-right point",
         {1, 1},
         {1, 1},
         {1, 1},
         {-5, -5},
         {60, 40},
         {-60, -40, 60, 40},
         {1335, 655, 0},
         {1395, 695, 0}},
        // Full stretch with 10 units of margin all round.
        {"stretch",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -20},
         {-190, -90, 380, 180},
         {1010, 510, 0},
         {1390, 690, 0}},
        // Stretch horizontally along the bottom, 30 high, pivot bottom-left.
        {"bottom strip",
         {0, 0},
         {1, 0},
         {0, 0},
         {0, 5},
         {0, 30},
         {0, 0, 400, 30},
         {1000, 505, 0},
         {1400, 535, 0}},
    };
    for (const AnchorCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto& parent = MakeParent();
        auto& rt = MakeChild(parent);
        rt.SetAnchors(c.anchorMin, c.anchorMax);
        rt.setPivot(c.pivot);
        rt.setAnchoredPosition(c.anchoredPosition);
        rt.setSizeDelta(c.sizeDelta);
        EXPECT_EQ(rt.rect(), c.expectedRect);
        const auto corners = rt.GetWorldCorners();
        EXPECT_VEC3_NEAR(corners[0], c.expectedBottomLeft, 1e-3f);
        EXPECT_VEC3_NEAR(corners[1], Vector3(c.expectedBottomLeft.x, c.expectedTopRight.y, 0), 1e-3f);
        EXPECT_VEC3_NEAR(corners[2], c.expectedTopRight, 1e-3f);
        EXPECT_VEC3_NEAR(corners[3], Vector3(c.expectedTopRight.x, c.expectedBottomLeft.y, 0), 1e-3f);
    }
}

TEST_F(RectTransformTest, NestedStretchFollowsTheParentWhenItResizes) {
    auto& parent = MakeParent();
    auto& middle = MakeChild(parent);
    middle.SetAnchors({0, 0}, {1, 1});
    middle.setSizeDelta({-100, -100}); // 300 x 100 inside the parent
    auto& inner = GameObject::Create("Inner", &middle).AddComponent<RectTransform>();
    inner.SetAnchors({0, 0.5f}, {0.5f, 0.5f});
    inner.setSizeDelta({0, 20});
    EXPECT_EQ(inner.rect(), Rect(-75, -10, 150, 20));

    parent.setSizeDelta({600, 300});
    EXPECT_EQ(middle.rect(), Rect(-250, -100, 500, 200));
    EXPECT_EQ(inner.rect(), Rect(-125, -10, 250, 20));
    // The inner pivot sits at a quarter of the middle's width, halfway up: the parent's (50 + 125, 150).
    EXPECT_VEC3_NEAR(inner.position(), Vector3(1175, 650, 0), 1e-3f);

    // Scale and rotation of the parent carry into the corners.
    parent.setLocalScale({2, 2, 1});
    parent.setLocalRotationZ(90);
    const auto corners = inner.GetWorldCorners();
    // Inner bottom-left is (50, 140) in the parent: scaled (100, 280), turned (-280, 100).
    EXPECT_VEC3_NEAR(corners[0], Vector3(720, 600, 0), 1e-2f);
}

TEST_F(RectTransformTest, LocalAndAnchoredPositionStayInStep) {
    auto& parent = MakeParent(); // rect (0, 0, 400, 200)
    auto& rt = MakeChild(parent);
    rt.SetAnchors({1, 0}, {1, 0}); // the parent's bottom-right corner, (400, 0) in its space
    rt.setAnchoredPosition({-50, 30});
    EXPECT_VEC3_NEAR(rt.localPosition(), Vector3(350, 30, 0), 1e-4f);

    rt.setLocalPosition({100, 100, 7});
    EXPECT_VEC2_NEAR(rt.anchoredPosition(), Vector2(-300, 100), 1e-4f);
    EXPECT_NEAR(rt.anchoredPosition3D().z, 7, 1e-6f);

    // The anchored position is what stays when the parent resizes.
    parent.setSizeDelta({800, 200});
    EXPECT_VEC2_NEAR(rt.anchoredPosition(), Vector2(-300, 100), 1e-4f);
    EXPECT_VEC3_NEAR(rt.localPosition(), Vector3(500, 100, 7), 1e-4f);

    // World position writes go through the anchored position too.
    rt.setPosition({1000, 500, 0});
    EXPECT_VEC2_NEAR(rt.anchoredPosition(), Vector2(-800, 0), 1e-4f);
}

TEST_F(RectTransformTest, OffsetsAndEdgeHelpersMatchSizeDeltaAndAnchoredPosition) {
    auto& parent = MakeParent();
    auto& rt = MakeChild(parent);
    rt.SetAnchors({0, 0}, {1, 1});
    rt.setPivot({0.5f, 0.5f});
    rt.setOffsetMin({10, 20});
    rt.setOffsetMax({-30, -40});
    EXPECT_VEC2_NEAR(rt.offsetMin(), Vector2(10, 20), 1e-4f);
    EXPECT_VEC2_NEAR(rt.offsetMax(), Vector2(-30, -40), 1e-4f);
    EXPECT_EQ(rt.rect().size(), Vector2(360, 140));
    EXPECT_VEC3_NEAR(rt.GetWorldCorners()[0], Vector3(1010, 520, 0), 1e-3f);

    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_NEAR(rt.rect().width, 100, 1e-4f);
    EXPECT_NEAR(rt.sizeDelta().x, -300, 1e-4f);

    rt.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 15, 50);
    EXPECT_EQ(rt.anchorMin().y, 1);
    EXPECT_EQ(rt.anchorMax().y, 1);
    EXPECT_NEAR(rt.GetWorldCorners()[1].y, 700 - 15, 1e-3f);
    EXPECT_NEAR(rt.rect().height, 50, 1e-4f);
    rt.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 5, 40);
    EXPECT_NEAR(rt.GetWorldCorners()[0].x, 1005, 1e-3f);
    EXPECT_NEAR(rt.rect().width, 40, 1e-4f);
}

TEST_F(RectTransformTest, SwappingInARectTransformTakesTheLocalPositionAsAnchoredPosition) {
    // A centre-pivot parent with centre anchors: anchored and local positions coincide.
    auto& parent = GameObject::Create("Centred").AddComponent<RectTransform>();
    parent.setSizeDelta({400, 200});
    auto& go = GameObject::Create("Plain", &parent);
    go.transform().setLocalPosition({30, 40, 1});
    go.transform().setLocalScale({2, 2, 1});
    auto& child = GameObject::Create("Grandchild", go);
    child.transform().setLocalPosition({1, 0, 0});
    EXPECT_VEC3_NEAR(child.transform().position(), Vector3(32, 40, 1), 1e-4f);

    auto& rt = go.AddComponent<RectTransform>();
    EXPECT_EQ(&go.transform(), &rt);
    EXPECT_VEC2_NEAR(rt.anchoredPosition(), Vector2(30, 40), 1e-4f);
    EXPECT_VEC3_NEAR(rt.localPosition(), Vector3(30, 40, 1), 1e-4f);
    EXPECT_VEC3_NEAR(rt.localScale(), Vector3(2, 2, 1), 1e-6f);
    EXPECT_VEC3_NEAR(child.transform().position(), Vector3(32, 40, 1), 1e-4f);

    // A fresh element under a corner-pivot parent sits on its anchors.
    auto& corner = MakeParent();
    auto& fresh = MakeChild(corner);
    EXPECT_EQ(fresh.anchoredPosition(), Vector2(0, 0));
    EXPECT_VEC3_NEAR(fresh.localPosition(), Vector3(200, 100, 0), 1e-4f);
}

} // namespace
