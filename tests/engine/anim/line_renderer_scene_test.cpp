// Line geometry (strip, joins, blends, Bezier chains), the world line renderer's spaces and the UI
// line graphic's points within its rectangle.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/LineGeometry.h"
#include "engine/anim/LineRenderer.h"
#include "engine/anim/UILineRenderer.h"
#include "engine/ui/RectTransform.h"
#include "support/SceneFixture.h"

using engine::Color;
using engine::Vector2;
using engine::Vector3;

namespace {

// Checks the points and meshes built for lines, first through the plain geometry functions and
// then through the two components that draw with them. Expected corners are worked out by hand
// from half the line's width on either side. In the strips, vertices come in pairs for each kept
// point, left of the direction of travel first and right second. The component tests add what
// depends on the object: its position in the world, or the rectangle around its pivot.
constexpr float kTolerance = 1e-4f;

// Compares both coordinates within the tolerance; the text tells which point of the mesh was
// wrong.
void ExpectNear(Vector2 a, Vector2 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, kTolerance) << what;
    EXPECT_NEAR(a.y, b.y, kTolerance) << what;
}

class LineTest : public testsupport::SceneFixture {};

TEST_F(LineTest, AStraightLineIsAStripWithWidthAndColourBlendedAlongIt) {
    const std::vector<Vector2> pts{{0, 0}, {10, 0}, {10, 0}, {20, 0}};
    const auto mesh = engine::BuildLineMesh(pts, 2, 4, Color::black(), Color::white());
    // Three distinct points give two vertices each, and the two segments between them take two
    // triangles, or six indices, each. The zero-length piece would have no direction to build
    // sides from.
    ASSERT_EQ(mesh.vertices.size(), 6u) << "the repeated point is skipped";
    EXPECT_EQ(mesh.indices.size(), 12u);
    ExpectNear(mesh.vertices[0].position, {0, 1}, "start left");
    ExpectNear(mesh.vertices[1].position, {0, -1}, "start right");
    // Width, colour and u follow the distance along the line: 10 of 20 is halfway, so the width
    // between 2 and 4 is 3 and the left side is 1.5 away.
    ExpectNear(mesh.vertices[2].position, {10, 1.5f}, "middle: width 3");
    ExpectNear(mesh.vertices[5].position, {20, -2}, "end right");
    EXPECT_NEAR(mesh.vertices[2].color.r, 0.5f, kTolerance);
    EXPECT_NEAR(mesh.vertices[2].u, 0.5f, kTolerance);

    // A single point has no direction either, so the mesh is empty.
    EXPECT_TRUE(
        engine::BuildLineMesh(std::vector<Vector2>{{1, 1}}, 1, 1, Color::white(), Color::white()).empty());
}

TEST_F(LineTest, CornersAreMitredAndSharpTurnsKeptShort) {
    const std::vector<Vector2> corner{{0, 0}, {10, 0}, {10, 10}};
    const auto mesh = engine::BuildLineMesh(corner, 2, 2, Color::white(), Color::white());
    // The sides of both segments are moved out by 1 and meet at (9, 1) and (11, -1), so the joint
    // is √2 from the corner and the line keeps its width.
    ExpectNear(mesh.vertices[2].position, {9, 1}, "inside of the corner");
    ExpectNear(mesh.vertices[3].position, {11, -1}, "outside of the corner");

    const std::vector<Vector2> hairpin{{0, 0}, {10, 0}, {0, 0.1f}};
    const auto sharp = engine::BuildLineMesh(hairpin, 2, 2, Color::white(), Color::white());
    // This turn is almost a full reversal, and a true mitre would reach about 200 units out. The
    // joint is held to 2, the width of the line.
    EXPECT_LE((sharp.vertices[2].position - Vector2{10, 0}).magnitude(), 2 + kTolerance);

    const std::vector<Vector2> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // The last argument closes the line, which adds the side from the last point back to the
    // first.
    const auto loop = engine::BuildLineMesh(square, 2, 2, Color::white(), Color::white(), true);
    EXPECT_EQ(loop.indices.size(), 24u) << "four sides";
    ExpectNear(loop.vertices[0].position, {1, 1}, "the first corner is mitred too");
}

TEST_F(LineTest, ABezierChainPassesThroughItsNodesFlatWhereItsHandlesAreLevel) {
    // node, control, control, node, control, control, node: flat handles at each node.
    const std::vector<Vector2> chain{{0, 0}, {7, 0}, {3, 10}, {10, 10}, {17, 10}, {13, 5}, {20, 5}};
    const auto pts = engine::SampleBezierChain(chain, 10);
    // Two curves of 10 segments give 20 steps and one starting point. The shared middle node is
    // not repeated, so it sits at index 10.
    ASSERT_EQ(pts.size(), 21u);
    ExpectNear(pts[0], {0, 0}, "first node");
    ExpectNear(pts[10], {10, 10}, "middle node");
    ExpectNear(pts[20], {20, 5}, "last node");
    // At parameter 0.9 the height is 10 * (3 * 0.81 - 2 * 0.729) = 9.72, where a straight line
    // would be at 9.
    EXPECT_GT(pts[9].y, 9.5f) << "flat into the middle node";
    // Just the first curve is checked for rising, as the second one falls from 10 to 5.
    for (std::size_t i = 1; i <= 10; ++i)
        EXPECT_GE(pts[i].y, pts[i - 1].y) << i;
}

TEST_F(LineTest, TheWorldLineFollowsItsObjectUnlessInWorldSpace) {
    auto& go = engine::GameObject::Create("Line");
    auto& line = go.AddComponent<engine::LineRenderer>();
    line.setPositionCount(2);
    line.SetPosition(0, {0, 0, 0});
    line.SetPosition(1, {4, 0, 0});
    line.SetPosition(7, {9, 9, 9}); // out of range: ignored
    EXPECT_EQ(line.GetPosition(7), Vector3{});
    go.transform().setPosition({0, 5, 0});
    // Positions count as world positions by default, so moving the object leaves them alone. Once
    // the flag is off, the same stored point is offset by the object's 5 units.
    EXPECT_EQ(line.WorldPositions()[1], (Vector3{4, 0, 0}));
    line.useWorldSpace = false;
    EXPECT_EQ(line.WorldPositions()[1], (Vector3{4, 5, 0}));
    line.SetWidth(0.5f);
    ExpectNear(line.BuildMesh().vertices[0].position, {0, 5.25f}, "half the width above");
}

TEST_F(LineTest, TheUiLineMeasuresItsPointsFromTheRectanglesBottomLeftCorner) {
    auto& go = engine::GameObject::Create("Chart");
    auto& ui = go.AddComponent<engine::UILineRenderer>();
    auto& rt = go.AddComponent<engine::RectTransform>();
    rt.setSizeDelta({100, 50});
    ui.setPoints({{0, 0}, {100, 50}});
    auto drawn = ui.DrawnPoints();
    // The size is 100 by 50, so the corner from which points are measured lies at (-50, -25) from
    // the pivot.
    ExpectNear(drawn[0], {-50, -25}, "bottom-left with the pivot in the middle");
    ExpectNear(drawn[1], {50, 25}, "top-right");

    ui.setRelativeSize(true);
    ui.setPoints({{0.5f, 1}, {1, 0}});
    // Half the width and the full height give (50, 50) from the corner, which is (0, 25) from the
    // pivot.
    ExpectNear(ui.DrawnPoints()[0], {0, 25}, "fractions of the rectangle");

    // The flag is cleared first, so that the thickness setter alone can have raised it.
    ui.ClearDirty();
    ui.setLineThickness(4);
    EXPECT_TRUE(ui.dirty());
    ui.setColor(Color::red());
    engine::UIMesh mesh;
    ui.PopulateMesh(mesh);
    ASSERT_EQ(mesh.vertices.size(), 4u);
    EXPECT_EQ(mesh.indices.size(), 6u);
    EXPECT_EQ(mesh.vertices[0].color, Color::red());

    ui.setRelativeSize(false);
    ui.setBezierMode(engine::UILineRenderer::BezierMode::Basic);
    ui.setBezierSegmentsPerCurve(5);
    ui.setPoints({{0, 0}, {7, 0}, {3, 10}, {10, 10}});
    // Four points form one curve, and its 5 segments have 6 points.
    EXPECT_EQ(ui.DrawnPoints().size(), 6u);
}

} // namespace
