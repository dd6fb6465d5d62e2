// Canvas groups: nested alpha multiplies, flags AND, ignoreParentGroups cuts the chain, and hit tests
// honour blocksRaycasts.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace {

using engine::CanvasGroup;
using engine::CanvasGroupState;
using engine::EffectiveCanvasGroupState;
using engine::GameObject;

// Checks how the state of nested canvas groups reaches an element below them. Each test starts
// from the same chain, Outer, Middle and Leaf under one canvas, with a group on the first two and
// none on the leaf. Anything read at the leaf therefore has to come from its ancestors. The tests
// change the two groups through the stored pointers, then read the combined state or cast a ray at
// an image on the leaf.
class CanvasGroupTest : public testsupport::UiFixture {
protected:
    void SetUp() override {
        auto& canvas = MakeCanvas();
        outer = &MakeRect("Outer", canvas.rectTransform());
        middle = &MakeRect("Middle", *outer);
        leaf = &MakeRect("Leaf", *middle);
        outerGroup = &outer->gameObject().AddComponent<CanvasGroup>();
        middleGroup = &middle->gameObject().AddComponent<CanvasGroup>();
    }
    engine::RectTransform* outer = nullptr;
    engine::RectTransform* middle = nullptr;
    engine::RectTransform* leaf = nullptr;
    CanvasGroup* outerGroup = nullptr;
    CanvasGroup* middleGroup = nullptr;
};

TEST_F(CanvasGroupTest, NestedGroupsCombine) {
    struct Case {
        const char* name;
        float outerAlpha, middleAlpha;
        bool outerInteractable, middleInteractable, outerBlocks, middleBlocks, middleIgnoresParents,
            outerEnabled;
        CanvasGroupState expected;
    };
    // In "ignore parents" the outer group offers 0.5, false and false, yet only the middle group's
    // 0.4, true and true survive. With the chain intact the result would be 0.2, false and false.
    const Case cases[] = {
        {"defaults", 1, 1, true, true, true, true, false, true, {1, true, true}},
        {"alphas multiply", 0.5f, 0.4f, true, true, true, true, false, true, {0.2f, true, true}},
        {"outer not interactable", 1, 1, false, true, true, true, false, true, {1, false, true}},
        {"middle stops raycasts", 1, 1, true, true, true, false, false, true, {1, true, false}},
        {"ignore parents", 0.5f, 0.4f, false, true, false, true, true, true, {0.4f, true, true}},
        {"disabled outer has no effect", 0.1f, 1, false, true, false, true, false, false, {1, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The two groups live through the whole loop, so each case writes every setting; one left
        // out would keep the value of the case before.
        outerGroup->setAlpha(c.outerAlpha);
        middleGroup->setAlpha(c.middleAlpha);
        outerGroup->setInteractable(c.outerInteractable);
        middleGroup->setInteractable(c.middleInteractable);
        outerGroup->setBlocksRaycasts(c.outerBlocks);
        middleGroup->setBlocksRaycasts(c.middleBlocks);
        middleGroup->setIgnoreParentGroups(c.middleIgnoresParents);
        outerGroup->setEnabled(c.outerEnabled);
        const CanvasGroupState s = EffectiveCanvasGroupState(leaf->gameObject());
        EXPECT_NEAR(s.alpha, c.expected.alpha, 1e-6f);
        EXPECT_EQ(s.interactable, c.expected.interactable);
        EXPECT_EQ(s.blocksRaycasts, c.expected.blocksRaycasts);
    }
}

TEST_F(CanvasGroupTest, AGroupThatDoesNotBlockRaycastsHidesItsGraphicsFromHitTests) {
    auto& image = leaf->gameObject().AddComponent<engine::Image>();
    // The leaf sits in the middle of the 1080 x 1920 overlay canvas.
    const engine::Vector2 centre{540, 960};
    EXPECT_TRUE(image.Raycast(centre, nullptr));
    // Nothing is switched off yet, so this miss comes from the rectangle alone: the leaf reaches
    // less than 60 units to the right of its centre.
    EXPECT_FALSE(image.Raycast({540 + 60, 960}, nullptr));
    outerGroup->setBlocksRaycasts(false);
    EXPECT_FALSE(image.Raycast(centre, nullptr));
    // The outer group still refuses raycasts, but the chain now ends at the middle group, whose
    // own flag is still true.
    middleGroup->setIgnoreParentGroups(true);
    EXPECT_TRUE(image.Raycast(centre, nullptr));
}

TEST_F(CanvasGroupTest, AlphaIsClamped) {
    outerGroup->setAlpha(1.5f);
    // Exact comparison works because clamping yields the bound itself.
    EXPECT_EQ(outerGroup->alpha(), 1.0f);
    outerGroup->setAlpha(-1);
    EXPECT_EQ(outerGroup->alpha(), 0.0f);
}

} // namespace
