// World bounds of sprite renderers and world text, on the null renderer.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/assets/ShapeSprites.h"
#include "engine/sprites/SpriteRenderer.h"
#include "engine/text/TextMesh.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::ShapeSprites;
using engine::SpriteRenderer;
using engine::Vector3;

class BoundsTest : public testsupport::RenderFixture {
protected:
    BoundsTest() : RenderFixture(engine::RenderBackendKind::Null) {}

    SpriteRenderer& MakeTile(const std::string& name, Vector3 position, Color color) {
        auto& go = GameObject::Create(name);
        go.transform().setPosition(position);
        auto& sr = go.AddComponent<SpriteRenderer>();
        sr.setSprite(ShapeSprites::RoundedRect(128, 128, 20));
        sr.setColor(color);
        return sr;
    }
};

TEST_F(BoundsTest, SpriteRendererBoundsFollowTheTransformAndDrawMode) {
    auto& tile = MakeTile("Tile", {2, 3, 0}, Color::white());
    // 128 pixels at 100 per unit, centred.
    auto b = tile.bounds();
    EXPECT_NEAR(b.center.x, 2, 1e-4f);
    EXPECT_NEAR(b.center.y, 3, 1e-4f);
    EXPECT_NEAR(b.size().x, 1.28f, 1e-4f);
    EXPECT_NEAR(b.size().y, 1.28f, 1e-4f);
    tile.transform().setLocalScale({2, 0.5f, 1});
    b = tile.bounds();
    EXPECT_NEAR(b.size().x, 2.56f, 1e-4f);
    EXPECT_NEAR(b.size().y, 0.64f, 1e-4f);
    // Rotated a quarter turn the box turns with it.
    tile.transform().setLocalRotationZ(90);
    b = tile.bounds();
    EXPECT_NEAR(b.size().x, 0.64f, 1e-3f);
    EXPECT_NEAR(b.size().y, 2.56f, 1e-3f);
    tile.transform().setLocalRotationZ(0);
    tile.transform().setLocalScale({1, 1, 1});
    tile.setDrawMode(engine::SpriteDrawMode::Sliced);
    tile.setSize({3, 1});
    b = tile.bounds();
    EXPECT_NEAR(b.size().x, 3, 1e-4f);
    EXPECT_NEAR(b.size().y, 1, 1e-4f);
    // A parent's scale counts, and no sprite means an empty box at the position.
    auto& child = GameObject::Create("Child", &tile.transform()).AddComponent<SpriteRenderer>();
    EXPECT_EQ(child.bounds().size(), Vector3(0, 0, 0));
    EXPECT_NEAR(child.bounds().center.x, 2, 1e-4f);
    tile.transform().setLocalScale({3, 3, 1});
    child.setSprite(ShapeSprites::Circle(50));
    EXPECT_NEAR(child.bounds().size().x, 1.5f, 1e-4f);
}

TEST_F(BoundsTest, PivotAndFlipsPlaceTheSpriteAroundThePosition) {
    auto texture = engine::Texture2D::Create(100, 50);
    auto& go = GameObject::Create("Flag");
    auto& sr = go.AddComponent<SpriteRenderer>();
    // Pivot at the bottom-left corner: the sprite lies up and to the right of the position.
    sr.setSprite(engine::Sprite::Create(texture, {0, 0, 100, 50}, {0, 0}));
    auto b = sr.bounds();
    EXPECT_NEAR(b.min().x, 0, 1e-4f);
    EXPECT_NEAR(b.max().x, 1, 1e-4f);
    EXPECT_NEAR(b.max().y, 0.5f, 1e-4f);
    // Flipped, it mirrors about the pivot.
    sr.setFlipX(true);
    b = sr.bounds();
    EXPECT_NEAR(b.min().x, -1, 1e-4f);
    EXPECT_NEAR(b.max().x, 0, 1e-4f);
}

TEST_F(BoundsTest, WorldTextBoundsCoverItsLinesAndRenderersAreListedWhileEnabled) {
    auto& go = GameObject::Create("Letter");
    go.transform().setPosition({5, 0, 0});
    auto& text = go.AddComponent<engine::TextMesh>();
    EXPECT_EQ(text.bounds().size(), Vector3(0, 0, 0));
    text.setFontSize(10); // a one-unit em
    text.setText("A");
    auto b = text.bounds();
    EXPECT_NEAR(b.center.x, 5, 0.05f); // centred in its rectangle
    EXPECT_GT(b.size().x, 0.5f);
    EXPECT_LT(b.size().x, 1.0f);
    EXPECT_NEAR(b.size().y, 1.164f, 0.01f); // ascent plus descent of the font
    text.setText("AA");
    EXPECT_GT(text.bounds().size().x, b.size().x * 1.8f);
    EXPECT_NEAR(text.preferredWidth(), text.bounds().size().x, 1e-3f);

    const auto& all = engine::Renderer::allRenderers();
    EXPECT_NE(std::find(all.begin(), all.end(), &text), all.end());
    text.setEnabled(false);
    EXPECT_EQ(std::find(all.begin(), all.end(), &text), all.end());
    text.setEnabled(true);
    go.SetActive(false);
    EXPECT_EQ(std::find(all.begin(), all.end(), &text), all.end());
}

} // namespace
