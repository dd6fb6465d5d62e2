/*
 * Checks how a target's place inside scrolled content becomes a scroll position between 0 and 1.
 * Every case starts from the fixture's centred view, whose hidden length, content size less view
 * size, is 1200 - 400 = 800 on both axes. Most expected numbers are an offset divided by that 800,
 * added to the starting 0.5 where a position is wanted.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/ui/UiFixture.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "foundation/utils/RectHelpers.h"
#include "foundation/utils/ScrollViewHelpers.h"

namespace {
using namespace foundation;
using engine::RectTransform;
using engine::ScrollRect;
using engine::Vector2;
using engine::Vector3;

// A 400 x 400 view over 1200 x 1200 content, centred (normalised 0.5 on both axes).
class ScrollViewHelpersTest : public testsupport::UiFixture {
protected:
    ScrollViewHelpersTest() {
        engine::Canvas& canvas = MakeCanvas();
        canvas.UpdateRootRect();
        view = &MakeRect("View", canvas.transform(), {400, 400});
        content = &MakeRect("Content", *view, {1200, 1200});
        scroll = &view->gameObject().AddComponent<ScrollRect>();
        scroll->setContent(content);
        scroll->setMovementType(ScrollRect::MovementType::Clamped);
        // Runs after the content and movement type are set, so that each case starts from a view
        // that has been through an update.
        RunFrames(1);
    }
    RectTransform& Target(Vector2 position) {
        RectTransform& target = MakeRect("Target", *content, {50, 50});
        target.setAnchoredPosition(position);
        return target;
    }

    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(ScrollViewHelpersTest, DistancesAsFractionsOfTheHiddenLength) {
    // 400 / 800 = 0.5 on axis 0 and -200 / 800 = -0.25 on axis 1; the sign is kept. Axes outside 0
    // to 2 throw.
    EXPECT_FLOAT_EQ(NormalizeScrollDistance(*scroll, 0, 400), 0.5f);
    EXPECT_FLOAT_EQ(NormalizeScrollDistance(*scroll, 1, -200), -0.25f);
    // No depth is hidden: nothing to normalise by.
    EXPECT_EQ(NormalizeScrollDistance(*scroll, 2, 10), 0);
    EXPECT_THROW(NormalizeScrollDistance(*scroll, 3, 1), std::out_of_range);
    EXPECT_THROW(NormalizeScrollDistance(*scroll, -1, 1), std::out_of_range);
}

TEST_F(ScrollViewHelpersTest, ScrollToCenterBringsTheTargetToTheMiddle) {
    ASSERT_NEAR(scroll->horizontalNormalizedPosition(), 0.5f, 1e-5f);
    RectTransform& target = Target({300, -200});
    const Vector2 wanted = GetScrollToCenter(*scroll, target);
    // Offsets are measured from the content's centre: 0.5 + 300 / 800 = 0.875 and 0.5 - 200 / 800
    // = 0.25.
    EXPECT_VEC2_NEAR(wanted, Vector2(0.875f, 0.25f), 1e-5f);

    ScrollToCenter(*scroll, target);
    EXPECT_VEC2_NEAR(scroll->normalizedPosition(), Vector2(0.875f, 0.25f), 1e-5f);
    // Confirms the scroll by geometry: the target's centre must now lie at the view's own centre.
    EXPECT_VEC3_NEAR(TransformBoundsTo(&target, *view).center, Vector3(0, 0, 0), 1e-3f);
}

TEST_F(ScrollViewHelpersTest, ScrollToCenterStaysInRange) {
    // Near the corner the centre cannot be reached: the ends are the answer.
    const Vector2 corner = GetScrollToCenter(*scroll, Target({-590, 590}));
    // Unclamped, the answer would be 0.5 - 590 / 800 = -0.2375 and 0.5 + 590 / 800 = 1.2375. The
    // zero tolerance asks for the exact ends.
    EXPECT_VEC2_NEAR(corner, Vector2(0, 1), 0);

    // Content that fits the view has nothing hidden; the answer is still a position in range.
    content->setSizeDelta({400, 400});
    const Vector2 fitted = GetScrollToCenter(*scroll, Target({0, 0}));
    // With a hidden length of 0 a plain division would give NaN. NaN fails both comparisons, so
    // these checks catch it too.
    EXPECT_GE(fitted.x, 0);
    EXPECT_LE(fitted.x, 1);
    EXPECT_GE(fitted.y, 0);
    EXPECT_LE(fitted.y, 1);
}

} // namespace
