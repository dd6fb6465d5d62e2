// Layout groups, layout elements, the size fitter and when layout runs.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"

namespace {

using engine::ContentSizeFitter;
using engine::GameObject;
using engine::GridLayoutGroup;
using engine::HorizontalLayoutGroup;
using engine::LayoutElement;
using engine::LayoutRebuilder;
using engine::Rect;
using engine::RectOffset;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vector2;
using engine::Vector3;
using engine::VerticalLayoutGroup;

// A component that reports a fixed preferred size, as a text label does.
class FixedSizeElement : public engine::Component, public engine::ILayoutElement {
public:
    FixedSizeElement(float w, float h) : w_(w), h_(h) {}
    void Set(float w, float h) {
        w_ = w;
        h_ = h;
        LayoutRebuilder::MarkLayoutForRebuild(static_cast<RectTransform&>(transform()));
    }
    void CalculateLayoutInputHorizontal() override { ++calculations; }
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override { return 0; }
    float preferredWidth() const override { return w_; }
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return 0; }
    float preferredHeight() const override { return h_; }
    float flexibleHeight() const override { return -1; }
    int layoutPriority() const override { return 0; }
    int calculations = 0;

private:
    float w_, h_;
};

class LayoutTest : public testsupport::UiFixture {
protected:
    // A 1000 x 400 container in the middle of the canvas, pivot at its top-left for easy numbers.
    RectTransform& MakeContainer() {
        auto& canvas = MakeCanvas();
        auto& rt = MakeRect("Container", canvas.rectTransform(), {1000, 400});
        rt.setPivot({0, 1});
        return rt;
    }
    // The child's rectangle relative to the container's top-left corner (y down is negative).
    static Rect InParent(const RectTransform& child) {
        const Rect r = child.rect();
        const Vector3 p = child.localPosition();
        return Rect(p.x + r.x, p.y + r.y, r.width, r.height);
    }
};

TEST_F(LayoutTest, HorizontalGroupPlacesChildrenWithPaddingSpacingAndAlignment) {
    auto& container = MakeContainer();
    auto& group = container.gameObject().AddComponent<HorizontalLayoutGroup>();
    group.setPadding(RectOffset{10, 20, 30, 40});
    group.setSpacing(5);
    group.setChildControlWidth(false);
    group.setChildControlHeight(false);
    group.setChildForceExpandWidth(false);
    group.setChildForceExpandHeight(false);
    group.setChildAlignment(TextAnchor::MiddleCenter);
    auto& a = MakeRect("A", container, {100, 50});
    auto& b = MakeRect("B", container, {200, 80});
    LayoutRebuilder::ForceRebuildLayoutImmediate(container);

    // Content 100 + 5 + 200 = 305 wide inside 1000 - 30 of padding: centred, it starts at
    // 10 + (970 - 305) / 2 = 342.5. Vertically each child is centred in 400 - 70 below 30.
    EXPECT_EQ(InParent(a), Rect(342.5f, -30 - (330 - 50) / 2.0f - 50, 100, 50));
    EXPECT_EQ(InParent(b), Rect(447.5f, -30 - (330 - 80) / 2.0f - 80, 200, 80));
    EXPECT_NEAR(group.preferredWidth(), 30 + 305, 1e-4f);
    EXPECT_NEAR(group.preferredHeight(), 70 + 80, 1e-4f);

    // Upper-left packs them at the padding corner; reversed arrangement swaps them.
    group.setChildAlignment(TextAnchor::UpperLeft);
    group.setReverseArrangement(true);
    LayoutRebuilder::ForceRebuildLayoutImmediate(container);
    EXPECT_EQ(InParent(b), Rect(10, -30 - 80, 200, 80));
    EXPECT_EQ(InParent(a), Rect(215, -30 - 50, 100, 50));
}

TEST_F(LayoutTest, VerticalGroupWithForceExpandSharesTheSpareHeight) {
    auto& container = MakeContainer();
    auto& group = container.gameObject().AddComponent<VerticalLayoutGroup>();
    group.setSpacing(10);
    // Defaults: control and force-expand both ways.
    auto& a = MakeRect("A", container);
    a.gameObject().AddComponent<LayoutElement>().setPreferredHeight(100);
    auto& b = MakeRect("B", container);
    auto& bElement = b.gameObject().AddComponent<LayoutElement>();
    bElement.setPreferredHeight(50);
    bElement.setFlexibleHeight(3);
    LayoutRebuilder::ForceRebuildLayoutImmediate(container);

    // 400 - 10 spacing - 150 preferred = 240 spare, shared by flexibility 1 (forced) and 3.
    EXPECT_EQ(InParent(a), Rect(0, -160, 1000, 160));
    EXPECT_EQ(InParent(b), Rect(0, -400, 1000, 230));

    // Without force expand only the flexible child grows.
    group.setChildForceExpandHeight(false);
    LayoutRebuilder::ForceRebuildLayoutImmediate(container);
    EXPECT_EQ(InParent(a), Rect(0, -100, 1000, 100));
    EXPECT_EQ(InParent(b), Rect(0, -400, 1000, 290));

    // An element that ignores layout is left where it was.
    auto& free = MakeRect("Free", container, {10, 10});
    free.gameObject().AddComponent<LayoutElement>().setIgnoreLayout(true);
    free.setAnchoredPosition({5, 5});
    LayoutRebuilder::ForceRebuildLayoutImmediate(container);
    EXPECT_EQ(free.anchoredPosition(), Vector2(5, 5));
    EXPECT_EQ(InParent(a), Rect(0, -100, 1000, 100));
}

TEST_F(LayoutTest, GridWithFixedColumnsFillsRowsFromTheStartCorner) {
    auto& container = MakeContainer();
    auto& grid = container.gameObject().AddComponent<GridLayoutGroup>();
    grid.setCellSize({100, 50});
    grid.setSpacing({10, 20});
    grid.setConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid.setConstraintCount(3);
    RectTransform* cells[5];
    for (int i = 0; i < 5; ++i)
        cells[i] = &MakeRect("Cell" + std::to_string(i), container, {1, 1});
    LayoutRebuilder::ForceRebuildLayoutImmediate(container);

    EXPECT_EQ(InParent(*cells[0]), Rect(0, -50, 100, 50));
    EXPECT_EQ(InParent(*cells[2]), Rect(220, -50, 100, 50));
    EXPECT_EQ(InParent(*cells[3]), Rect(0, -120, 100, 50));
    EXPECT_EQ(InParent(*cells[4]), Rect(110, -120, 100, 50));
    EXPECT_NEAR(grid.preferredWidth(), 320, 1e-4f);
    EXPECT_NEAR(grid.preferredHeight(), 120, 1e-4f);

    // From the upper-right corner, down the columns first.
    grid.setStartCorner(GridLayoutGroup::Corner::UpperRight);
    grid.setStartAxis(GridLayoutGroup::Axis::Vertical);
    grid.setConstraint(GridLayoutGroup::Constraint::FixedRowCount);
    grid.setConstraintCount(2);
    LayoutRebuilder::ForceRebuildLayoutImmediate(container);
    // Three columns of two: cell 0 top-right, cell 1 below it, cell 2 top of the next column left.
    EXPECT_EQ(InParent(*cells[0]), Rect(220, -50, 100, 50));
    EXPECT_EQ(InParent(*cells[1]), Rect(220, -120, 100, 50));
    EXPECT_EQ(InParent(*cells[2]), Rect(110, -50, 100, 50));
    EXPECT_EQ(InParent(*cells[4]), Rect(0, -50, 100, 50));
}

TEST_F(LayoutTest, ContentSizeFitterTakesThePreferredSizeOfItsContent) {
    auto& canvas = MakeCanvas();
    auto& label = MakeRect("Label", canvas.rectTransform(), {10, 10});
    auto& text = label.gameObject().AddComponent<FixedSizeElement>(240, 60);
    auto& fitter = label.gameObject().AddComponent<ContentSizeFitter>();
    fitter.setHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    LayoutRebuilder::ForceRebuildLayoutImmediate(label);
    EXPECT_EQ(label.rect().size(), Vector2(240, 10));

    fitter.setVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    text.Set(300, 80);
    RunFrames(1); // the frame pass picks the change up
    EXPECT_EQ(label.rect().size(), Vector2(300, 80));

    // A fitter on a vertical list grows with its items.
    auto& list = MakeRect("List", canvas.rectTransform(), {500, 0});
    auto& group = list.gameObject().AddComponent<VerticalLayoutGroup>();
    group.setChildForceExpandHeight(false);
    group.setSpacing(4);
    group.setPadding(RectOffset{0, 0, 6, 6});
    list.gameObject().AddComponent<ContentSizeFitter>().setVerticalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 3; ++i)
        MakeRect("Item" + std::to_string(i), list).gameObject().AddComponent<FixedSizeElement>(100, 40);
    LayoutRebuilder::ForceRebuildLayoutImmediate(list);
    EXPECT_NEAR(list.rect().height, 12 + 3 * 40 + 2 * 4, 1e-4f);
    EXPECT_NEAR(engine::LayoutUtility::GetPreferredHeight(list), 140, 1e-4f);
}

TEST_F(LayoutTest, FramePassNoticesNewAndHiddenChildrenAndLeavesSettledLayoutsAlone) {
    auto& container = MakeContainer();
    auto& group = container.gameObject().AddComponent<HorizontalLayoutGroup>();
    group.setChildControlWidth(false);
    group.setChildForceExpandWidth(false);
    auto& a = MakeRect("A", container, {100, 10});
    RunFrames(1);
    EXPECT_EQ(InParent(a).x, 0);

    auto& b = MakeRect("B", container, {100, 10});
    // Not laid out until the pass runs (or someone forces it).
    RunFrames(1);
    EXPECT_EQ(InParent(b).x, 100);

    a.gameObject().SetActive(false);
    RunFrames(1);
    EXPECT_EQ(InParent(b).x, 0);

    // Settled: nothing rebuilds, so a tween may move a child without the layout snapping it back.
    const auto before = LayoutRebuilder::rebuildCount();
    RunFrames(3);
    EXPECT_EQ(LayoutRebuilder::rebuildCount(), before);
    b.setAnchoredPosition({0, -300});
    RunFrames(1);
    EXPECT_EQ(b.anchoredPosition(), Vector2(0, -300));

    // A resized child is noticed.
    b.setSizeDelta({50, 10});
    a.gameObject().SetActive(true);
    RunFrames(1);
    EXPECT_EQ(InParent(b).x, 100);
    EXPECT_EQ(InParent(b).width, 50);
}

TEST_F(LayoutTest, ImmediateRebuildReachesNestedGroups) {
    auto& container = MakeContainer();
    auto& outer = container.gameObject().AddComponent<VerticalLayoutGroup>();
    outer.setChildForceExpandHeight(false);
    auto& row = MakeRect("Row", container);
    auto& rowGroup = row.gameObject().AddComponent<HorizontalLayoutGroup>();
    rowGroup.setChildForceExpandWidth(false);
    // Force-expanded children would make the row report itself flexible and take all the height.
    rowGroup.setChildForceExpandHeight(false);
    rowGroup.setSpacing(10);
    auto& x = MakeRect("X", row);
    x.gameObject().AddComponent<FixedSizeElement>(70, 30);
    auto& y = MakeRect("Y", row);
    y.gameObject().AddComponent<FixedSizeElement>(80, 45);
    LayoutRebuilder::ForceRebuildLayoutImmediate(container);

    // The row is as tall as its tallest item and as wide as the container.
    EXPECT_EQ(InParent(row), Rect(0, -45, 1000, 45));
    EXPECT_EQ(y.rect().size(), Vector2(80, 45));
    EXPECT_NEAR(y.localPosition().x - row.rect().x, 80 + 40, 1e-4f); // after 70 + 10, pivot centred
}

} // namespace
