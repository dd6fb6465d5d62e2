/*
 * Runs a loading bar, its shine sweep and a safe-area panel through simulated frames and checks
 * the values they leave on the engine components. The fixture builds a bar object with a child
 * image, which the bar fills. Tests set a target or change the screen, run frames, then read the
 * image or the rect back. Expected values are worked out from 60 frames a second, so both the
 * number of frames run and the moment of each read matter.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "facade/loading/ProgressBar.h"
#include "facade/loading/ProgressBarShineEffect.h"
#include "facade/loading/SafeAreaFitter.h"
#include "support/SceneFixture.h"

using namespace framework;

namespace {
struct ProgressBarTest : testsupport::SceneFixture {
    ProgressBarTest() {
        auto& go = engine::GameObject::Create("Bar");
        go.AddComponent<engine::RectTransform>();
        bar = &go.AddComponent<ProgressBar>();
        auto& fillerObject = engine::GameObject::Create("Filler", go);
        fillerObject.AddComponent<engine::RectTransform>();
        filler = &fillerObject.AddComponent<engine::Image>();
        filler->setType(engine::Image::Type::Filled);
        filler->setFillAmount(0);
        bar->filler = filler;
    }
    ProgressBar* bar = nullptr;
    engine::Image* filler = nullptr;
};
} // namespace

TEST_F(ProgressBarTest, TargetsAreClampedBeforeAndAfterMapping) {
    struct Case {
        float percentage, begin, end, target;
    };
    // The fourth row maps 0.5 into 0.8..1 as 0.8 + 0.5 * 0.2 = 0.9. The second shows the clamp
    // before mapping: unclamped, 1.7 * 0.8 = 1.36 would end at 1, not 0.8. The fifth shows the
    // clamp after it: 2.0 becomes 1, maps to 1.5 and is cut to 1.
    const Case cases[] = {
        {0.1f, 0, 0.8f, 0.08f}, {1.7f, 0, 0.8f, 0.8f},    {-0.5f, 0, 0.8f, 0.0f},
        {0.5f, 0.8f, 1, 0.9f},  {2.0f, 0.5f, 1.5f, 1.0f}, {0.0f, -1.0f, 0.5f, 0.0f},
    };
    EXPECT_FLOAT_EQ(bar->currentFillAmount(), 0);
    EXPECT_FALSE(bar->IsAnimating());
    for (const auto& c : cases) {
        bar->UpdateProgress(c.percentage, c.begin, c.end);
        // The target is known as soon as UpdateProgress returns; the image reaches it only after
        // the glide.
        EXPECT_FLOAT_EQ(bar->currentFillAmount(), c.target) << c.percentage << " " << c.begin << " " << c.end;
        // Longer than the 0.2 s glide, so the next case starts from a bar at rest.
        RunSeconds(0.3);
        EXPECT_FLOAT_EQ(filler->fillAmount(), c.target);
        EXPECT_FALSE(bar->IsAnimating());
    }
}

TEST_F(ProgressBarTest, FillGlidesInPointTwoSecondsAndANewTargetRestartsFromWhereItIs) {
    bar->UpdateProgress(1, 0, 1);
    EXPECT_FLOAT_EQ(filler->fillAmount(), 0);
    // Three frames are 0.05 s, a quarter of the glide.
    RunFrames(3);
    EXPECT_NEAR(filler->fillAmount(), 0.25f, 1e-4);
    RunFrames(3); // 0.1 s of 0.2
    EXPECT_NEAR(filler->fillAmount(), 0.5f, 1e-4);

    bar->UpdateProgress(0, 0, 1); // back to empty, from 0.5, again over 0.2 s
    EXPECT_NEAR(filler->fillAmount(), 0.5f, 1e-4);
    // Six frames are half of the new glide, so half of the remaining 0.5 is left. The duration
    // stays 0.2 s however short the distance.
    RunFrames(6);
    EXPECT_NEAR(filler->fillAmount(), 0.25f, 1e-4);
    RunFrames(6);
    EXPECT_NEAR(filler->fillAmount(), 0.0f, 1e-4);
    // One spare frame absorbs the rounding of summed frame times; after it the value must be
    // exactly zero.
    RunFrames(1);
    EXPECT_FLOAT_EQ(filler->fillAmount(), 0.0f);
    EXPECT_FALSE(bar->IsAnimating());
}

TEST_F(ProgressBarTest, ShineSweepsRestsAtTheEndAndStartsOver) {
    auto& go = engine::GameObject::Create("Shine");
    auto& rect = go.AddComponent<engine::RectTransform>();
    rect.setAnchoredPosition({-320, 7});
    go.AddComponent<ProgressBarShineEffect>();

    std::vector<float> xs;
    for (int i = 0; i < 80; ++i) {
        RunFrames(1);
        xs.push_back(rect.anchoredPosition().x);
        EXPECT_FLOAT_EQ(rect.anchoredPosition().y, 7);
    }
    const float step = 640.0f / 45.0f; // 0.75 s at 60 frames a second
    EXPECT_NEAR(xs[0], -320 + step, 1e-2);
    // Index 21 holds the position after 22 frames, about -7.1.
    EXPECT_NEAR(xs[21], -320 + 22 * step, 1e-2);
    // At the end it rests for the loop delay (nine frames and the sweep's last ones), then sweeps from the
    // start again.
    std::size_t firstEnd = 0;
    while (firstEnd < xs.size() && xs[firstEnd] < 320.0f - 1e-3f)
        ++firstEnd;
    ASSERT_LT(firstEnd, 50u);
    std::size_t restart = firstEnd;
    while (restart < xs.size() && xs[restart] >= 320.0f - 1e-3f)
        ++restart;
    ASSERT_LT(restart, xs.size());
    EXPECT_GE(restart - firstEnd, 9u);
    EXPECT_LE(restart - firstEnd, 12u); // the sweep's last frames, rounding of the summed frame times
    // The first sample after the rest is already one step in, just like the first sample of the
    // run.
    EXPECT_NEAR(xs[restart], -320 + step, 1e-2);

    // Destroying the shine ends the sweep.
    engine::Object::Destroy(go);
    // Nothing is read here: the frames only have to run with the rect gone.
    RunFrames(3);
}

TEST_F(ProgressBarTest, SafeAreaFitterFollowsTheSafeArea) {
    engine::Screen::SetResolution(1000, 2000);
    engine::Screen::SetSafeArea({0, 100, 1000, 1800});
    auto& go = engine::GameObject::Create("Panel");
    auto& rect = go.AddComponent<engine::RectTransform>();
    go.AddComponent<SafeAreaFitter>();
    RunFrames(1);
    // The area starts at 100 of 2000, giving 0.05, and ends at 1900, giving 0.95.
    EXPECT_NEAR(rect.anchorMin().y, 0.05f, 1e-6);
    EXPECT_NEAR(rect.anchorMax().y, 0.95f, 1e-6);
    EXPECT_NEAR(rect.anchorMax().x, 1.0f, 1e-6);

    engine::Screen::SetSafeArea({50, 0, 900, 2000});
    // A changed area is picked up on the next frame, with no call to the fitter.
    RunFrames(1);
    EXPECT_NEAR(rect.anchorMin().x, 0.05f, 1e-6);
    EXPECT_NEAR(rect.anchorMax().x, 0.95f, 1e-6);
    EXPECT_NEAR(rect.anchorMin().y, 0.0f, 1e-6);
}
