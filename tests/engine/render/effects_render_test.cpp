/*
 * Renders one particle and one line through a real camera and checks single pixels of the captured
 * screen, not whole pictures. Each test calls MakeCamera first, builds its object with a data
 * component and the component that draws it, then captures and samples through At. Thresholds such
 * as above 200 or below 40 tell drawn colour from the black background without demanding exact
 * values.
 */
#include <gtest/gtest.h>

#include "engine/anim/LineRenderer.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/sprites/EffectRenderers.h"
#include "engine/render/RenderFixture.h"

namespace {

using engine::Color;
using engine::GameObject;

class EffectsRenderTest : public testsupport::RenderFixture {
protected:
    // Ten world units tall: 64 pixels per unit on the 360 x 640 screen, origin at the centre.
    void MakeCamera() {
        auto& go = GameObject::Create("Main Camera");
        go.transform().setPosition({0, 0, -10});
        auto& camera = go.AddComponent<engine::Camera>();
        camera.setIsMain(true);
        camera.setOrthographicSize(5);
        camera.setBackgroundColor(Color::black());
    }
    // Captured rows run from the top, so the height is flipped: on a 640-row image yUp 0 reads row
    // 639 and yUp 320 reads row 319.
    static engine::Color32 At(const engine::RgbaImage& image, int x, int yUp) {
        return image.At(x, image.height - 1 - yUp);
    }
};

} // namespace

TEST_F(EffectsRenderTest, ParticlesAreDrawnAsQuadsWhereTheyAre) {
    MakeCamera();
    auto& go = GameObject::Create("Sparks");
    auto& system = go.AddComponent<engine::ParticleSystem>();
    // Zero speed keeps the particle at the sampled centre.
    system.startSpeed = engine::MinMaxFloat{0};
    system.startSize = engine::MinMaxFloat{1};
    system.startColor = engine::MinMaxColor{Color::red()};
    go.AddComponent<engine::ParticleSystemRenderer>();
    system.Emit(1);
    auto image = render->CaptureScreen();
    ASSERT_TRUE(image.has_value());
    const auto center = At(*image, 180, 320);
    EXPECT_GT(center.r, 200);
    EXPECT_LT(center.g, 40);
    // One unit wide: 64 pixels, so 40 pixels off the centre is background again.
    EXPECT_LT(At(*image, 180 + 40, 320).r, 40);

    system.Clear();
    image = render->CaptureScreen();
    EXPECT_LT(At(*image, 180, 320).r, 40);
}

TEST_F(EffectsRenderTest, ALineIsDrawnAlongItsPoints) {
    MakeCamera();
    auto& go = GameObject::Create("Line");
    auto& line = go.AddComponent<engine::LineRenderer>();
    line.SetPositions({{-2, 0, 0}, {2, 0, 0}});
    // Half a unit is 32 pixels, 16 to each side, so the sample 40 pixels above misses the line.
    line.SetWidth(0.5f);
    line.SetColor(Color::green());
    go.AddComponent<engine::LineRendererDrawer>();
    auto image = render->CaptureScreen();
    ASSERT_TRUE(image.has_value());
    EXPECT_GT(At(*image, 180 + 100, 320).g, 200); // on the line, 1.6 units right of the centre
    EXPECT_LT(At(*image, 180, 320 + 40).g, 40);   // above it
}
