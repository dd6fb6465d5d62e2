/*
 * Scene tests for a looping, snapping horizontal scroll view, plus one for the lazy dictionaries.
 * The fixture builds a view with lettered pages and page dots, lets it settle for a few frames,
 * and hands back the scroll component. The tests then move the content by hand or start a snap,
 * step frames, and compare the sibling order, active page and position with what they expect.
 * Sibling order is the main evidence, because wrapping works by moving children from one end to
 * the other.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "support/SceneFixture.h"
#include "ui/scroll/InfiniteScrollSnap.h"
#include "ui/scroll/LazyDictionary.h"
#include "ui/scroll/ScrollIndicator.h"

namespace {

using engine::ScrollRect;

class InfiniteScrollTest : public testsupport::SceneFixture {
protected:
    InfiniteScrollTest() {
        auto& canvasObject = engine::GameObject::Create("Canvas");
        canvasObject.AddComponent<engine::Canvas>();
        canvasObject.AddComponent<engine::CanvasScaler>();
        canvas = &canvasObject.transform();
    }

    // A horizontal looping view 900 wide with `count` pages of `width` and `spacing` between them,
    // named A, B, C, ... in sibling order, and page dots.
    ui::InfiniteScrollSnap& Build(int count, float width = 900, float spacing = 0) {
        auto& view = engine::MakeUiElement("View", *canvas, {0, 0}, {900, 200});
        view.gameObject().AddComponent<engine::Image>();
        // Kept inactive until pages, content, viewport and indicator are all assigned, so that the
        // scroll component starts with a complete setup when the view is activated below.
        view.gameObject().SetActive(false);
        auto& content = engine::MakeUiElement("Content", view, {0, 0}, {900, 200});
        auto& layout = content.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
        layout.setSpacing(spacing);
        layout.setChildAlignment(engine::TextAnchor::MiddleLeft);
        // The layout must not resize or stretch the pages: they keep the width passed to Build,
        // which the wrap and snap distances depend on.
        layout.setChildControlWidth(false);
        layout.setChildControlHeight(false);
        layout.setChildForceExpandWidth(false);
        for (int i = 0; i < count; ++i)
            engine::MakeUiElement(std::string(1, static_cast<char>('A' + i)), content, {0, 0}, {width, 200});
        auto& dots = engine::MakeUiElement("Dots", *canvas, {0, -200}, {300, 20});
        indicator = &dots.gameObject().AddComponent<ui::ScrollIndicator>();
        // Builds the parts of one page dot on the object it is given.
        indicator->indicator = [](engine::GameObject& dot) {
            dot.AddComponent<engine::RectTransform>();
            dot.AddComponent<engine::Image>();
        };
        auto& scroll = view.gameObject().AddComponent<ui::InfiniteScrollSnap>();
        scroll.setContent(&content);
        scroll.setViewport(&view);
        scroll.setHorizontal(true);
        scroll.setVertical(false);
        scroll.scrollIndicator = indicator;
        view.gameObject().SetActive(true);
        // Lets the start and the first layout pass finish, so tests read the settled order and not
        // the one the pages were created in.
        RunFrames(3);
        return scroll;
    }
    // Joins the page names in sibling order, so a whole arrangement can be compared as one string
    // such as "BCDEA".
    static std::string Order(const ui::InfiniteScrollSnap& scroll) {
        std::string order;
        auto& content = *scroll.content();
        for (int i = 0; i < content.childCount(); ++i)
            order += content.GetChild(i).gameObject().name();
        return order;
    }

    engine::Transform* canvas = nullptr;
    // Points at the dots of the latest Build; a further call replaces it.
    ui::ScrollIndicator* indicator = nullptr;
};

TEST_F(InfiniteScrollTest, TheStartAndTheFirstLayoutEachRotateHalfTheChildren) {
    struct Case {
        int count;
        // Half of five, rounded down, is two. Moving the last two to the front turns ABCDE into
        // DEABC, and doing it again gives BCDEA. With two pages one moves each time, AB to BA and
        // back to AB.
        std::string order;
    } cases[] = {{2, "AB"}, {5, "BCDEA"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        auto& scroll = Build(c.count);
        EXPECT_EQ(Order(scroll), c.order);
        EXPECT_EQ(scroll.movementType(), ScrollRect::MovementType::Unrestricted);
        EXPECT_EQ(scroll.PageCount(), c.count);
        EXPECT_EQ(scroll.GetActivePageIndex(), 0) << "the centred page after a layout is page 0";
        EXPECT_EQ(indicator->DotCount(), c.count);
        // Both trees are removed before the next case, so that it builds into an otherwise empty
        // canvas.
        engine::Object::DestroyImmediate(scroll.gameObject());
        engine::Object::DestroyImmediate(indicator->gameObject());
        RunFrames(1);
    }
}

TEST_F(InfiniteScrollTest, OneChildIsElasticAndNeitherWrapsNorSnaps) {
    auto& scroll = Build(1);
    EXPECT_EQ(scroll.movementType(), ScrollRect::MovementType::Elastic);
    auto* content = scroll.content();
    // A third of a page off centre: enough that a wrap or a snap would have something to do.
    content->setAnchoredPosition({-300, 0});
    RunFrames(2);
    scroll.StartSnap();
    RunSeconds(1.0);
    EXPECT_FALSE(scroll.IsSnapping());
    EXPECT_EQ(Order(scroll), "A");
}

TEST_F(InfiniteScrollTest, AMoveWrapsTheFarChildIntoTheGapAndTheSnapCentresTheNextPage) {
    auto& scroll = Build(5);
    auto* content = scroll.content();
    // Two thirds of a page to the left: a gap opens on the right and the far left page fills it.
    content->setAnchoredPosition(content->anchoredPosition() + engine::Vector2{-600, 0});
    RunFrames(1);
    // From BCDEA one page, B, has gone from the front to the end; the others keep their order.
    EXPECT_EQ(Order(scroll), "CDEAB");
    scroll.StartSnap();
    EXPECT_TRUE(scroll.IsSnapping());
    RunSeconds(1.5);
    EXPECT_FALSE(scroll.IsSnapping());
    // After the move page 0 is 600 off centre and the following page 300, so the snap settles on
    // the nearer one, page 1.
    EXPECT_EQ(scroll.GetActivePageIndex(), 1);
    EXPECT_EQ(indicator->Dot(1)->color(), indicator->activeColor);
    EXPECT_EQ(indicator->Dot(0)->color(), indicator->inactiveColor);
    // Computing the target again must give the present position; otherwise each new snap would
    // make a resting view drift.
    const auto target = scroll.ComputeSnapTarget();
    EXPECT_NEAR(content->anchoredPosition().x, target.x, 0.01f) << "a centred page is its own target";
}

TEST_F(InfiniteScrollTest, ChildrenOfNoSizeEndTheWrapAfterABoundedNumberOfSteps) {
    // With width and spacing both zero, moving a child to the other end covers no distance, so the
    // gap never closes and the wrap needs a limit on its steps.
    auto& scroll = Build(3, 0, 0);
    auto* content = scroll.content();
    const auto moved = content->anchoredPosition() + engine::Vector2{50, 0};
    content->setAnchoredPosition(moved);
    RunFrames(2); // returns: a wrap that makes no progress stops
    EXPECT_EQ(content->childCount(), 3);
    // Compared exactly: wrapping children of no size must add nothing to the position.
    EXPECT_EQ(content->anchoredPosition().x, moved.x);
}

TEST_F(InfiniteScrollTest, LazyDictionariesBuildOnFirstReadAndOnlyTheReferenceOneRetriesAnEmptyValue) {
    int built = 0;
    ui::LazyDictionary<std::string, int> references;
    // Counts its calls and returns an empty pointer, which the dictionary does not keep as a
    // finished value, so each read calls it again.
    references.Add("empty", [&] {
        ++built;
        return std::shared_ptr<int>();
    });
    (void)references["empty"];
    (void)references["empty"];
    EXPECT_EQ(built, 2) << "an empty value is built again";
    // A key can be added once, even when its value has so far come out empty.
    EXPECT_THROW(references.Add("empty", [] { return std::make_shared<int>(1); }), std::exception);
    EXPECT_THROW((void)references["missing"], std::exception);

    int counted = 0;
    ui::LazyValueDictionary<std::string, int> values;
    // Zero is a proper value here and does not count as "not built yet", so the second read uses
    // the stored one.
    values.Add("zero", [&] {
        ++counted;
        return 0;
    });
    EXPECT_EQ(values["zero"], 0);
    EXPECT_EQ(values["zero"], 0);
    EXPECT_EQ(counted, 1);
}

} // namespace
