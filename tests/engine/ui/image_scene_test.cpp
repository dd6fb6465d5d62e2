// Images: the triangles each type draws, native size and aspect, and runtime textures.
#include <cmath>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/assets/ShapeSprites.h"
#include "engine/assets/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"

namespace {

using engine::Image;
using engine::Rect;
using engine::Sprite;
using engine::Texture2D;
using engine::UIMesh;
using engine::Vector2;

// Total area of a mesh's triangles.
float Area(const UIMesh& mesh) {
    float area = 0;
    // Requiring three remaining indices skips an incomplete last triangle and gives 0 for an empty
    // mesh.
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const auto& a = mesh.vertices[static_cast<std::size_t>(mesh.indices[i])].position;
        const auto& b = mesh.vertices[static_cast<std::size_t>(mesh.indices[i + 1])].position;
        const auto& c = mesh.vertices[static_cast<std::size_t>(mesh.indices[i + 2])].position;
        // Half the cross product of two edges is the triangle's area. The absolute value makes
        // winding irrelevant, but overlapping triangles count twice.
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}

class ImageTest : public testsupport::UiFixture {
protected:
    // Each call makes a canvas of its own. The image's pivot is its centre, so a 200 wide image
    // has mesh positions from -100 to 100.
    Image& MakeImage(Vector2 size) {
        auto& canvas = MakeCanvas();
        return MakeRect("Image", canvas.rectTransform(), size).gameObject().AddComponent<Image>();
    }
};

TEST_F(ImageTest, FilledImagesCoverTheFillAmountOfTheirRect) {
    Image& image = MakeImage({200, 100});
    image.setSprite(engine::ShapeSprites::WhiteSquare());
    image.setType(Image::Type::Filled);
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
    };
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0, 0.25f}, {Image::FillMethod::Horizontal, 1, 0.6f},
        {Image::FillMethod::Vertical, 1, 0.5f},    {Image::FillMethod::Radial90, 0, 0.3f},
        {Image::FillMethod::Radial90, 2, 0.75f},   {Image::FillMethod::Radial180, 0, 0.5f},
        {Image::FillMethod::Radial360, 0, 0.5f},   {Image::FillMethod::Radial360, 3, 0.125f},
        {Image::FillMethod::Radial360, 2, 1.0f},   {Image::FillMethod::Radial360, 0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "method " << static_cast<int>(c.method) << " origin " << c.origin
                                          << " amount " << c.amount);
        image.setFillMethod(c.method);
        image.setFillOrigin(c.origin);
        image.setFillAmount(c.amount);
        // A new mesh for each case keeps earlier triangles out of the area.
        UIMesh mesh;
        image.PopulateMesh(mesh);
        // The full area is 200 x 100 = 20000, so a linear fill of 0.25 should cover 5000, within a
        // tolerance of 40. A radial fill of 0.3 has no such simple figure and only has to draw
        // something.
        const bool linear =
            c.method == Image::FillMethod::Horizontal || c.method == Image::FillMethod::Vertical;
        // Radial fills sweep angles, not areas: check the exact cases where the two agree.
        if (linear || c.amount == 0.5f || c.amount == 1.0f || c.amount == 0.0f)
            EXPECT_NEAR(Area(mesh), 20000 * c.amount, 20000 * 0.002f);
        else
            EXPECT_GT(Area(mesh), 0);
    }
}

TEST_F(ImageTest, RadialFillStartsAtItsOriginAndTurnsClockwise) {
    Image& image = MakeImage({100, 100});
    // No sprite is set in this test: a filled image still builds its mesh without one.
    image.setType(Image::Type::Filled);
    image.setFillMethod(Image::FillMethod::Radial360);
    image.setFillOrigin(static_cast<int>(Image::Origin360::Top));
    image.setFillAmount(0.25f);
    UIMesh mesh;
    image.PopulateMesh(mesh);
    // A quarter clockwise from twelve o'clock is the top-right quarter.
    for (const auto& v : mesh.vertices) {
        // Positions are relative to the centre, so the top-right quarter has no negative
        // coordinate beyond rounding error.
        EXPECT_GE(v.position.x, -1e-3f);
        EXPECT_GE(v.position.y, -1e-3f);
    }
    EXPECT_NEAR(Area(mesh), 2500, 1);
    // The same amount turned the other way from the top falls on the left half, where x is at most
    // 0.
    image.setFillClockwise(false);
    mesh.Clear();
    image.PopulateMesh(mesh);
    for (const auto& v : mesh.vertices)
        EXPECT_LE(v.position.x, 1e-3f);
}

TEST_F(ImageTest, SlicedImageKeepsItsBorderUnscaled) {
    Image& image = MakeImage({300, 80});
    auto sprite = engine::ShapeSprites::RoundedRect(64, 64, 20);
    // The positions and texture coordinates below are worked out from a border of 20, so the test
    // stops if the sprite has another.
    ASSERT_EQ(sprite->border().x, 20);
    image.setSprite(sprite);
    image.setType(Image::Type::Sliced);
    UIMesh mesh;
    image.PopulateMesh(mesh);
    // Four corners, four edges and the centre make nine quads of two triangles each.
    EXPECT_EQ(mesh.indices.size(), 9u * 6u);
    EXPECT_NEAR(Area(mesh), 300 * 80, 1e-2f);
    // The bottom-left quad is the 20 x 20 corner with the corner's texture coordinates.
    const auto& corner = mesh.vertices[0];
    // Vertex 2 is diagonally opposite vertex 0 in the same quad: from (-150, -40) it lies 20
    // further right and 20 higher.
    const auto& cornerTop = mesh.vertices[2];
    EXPECT_EQ(corner.position.x, -150);
    EXPECT_EQ(cornerTop.position.x, -130);
    EXPECT_EQ(cornerTop.position.y, -20);
    EXPECT_NEAR(cornerTop.uv.x, 20.0f / 64, 1e-6f);

    // Without the centre, one quad fewer.
    image.setFillCenter(false);
    mesh.Clear();
    image.PopulateMesh(mesh);
    EXPECT_EQ(mesh.indices.size(), 8u * 6u);
    // Too small for the borders: they shrink in proportion.
    image.rectTransform().setSizeDelta({20, 20});
    mesh.Clear();
    image.PopulateMesh(mesh);
    // Two borders of 20 need 40 units but only 20 are there, so each shrinks to 10. The corners
    // then meet and cover all 400 units, even though the centre is still switched off.
    EXPECT_NEAR(Area(mesh), 400, 1e-3f);
}

TEST_F(ImageTest, TiledImageRepeatsAtNativeSize) {
    Image& image = MakeImage({250, 100});
    image.setSprite(Sprite::Create(Texture2D::Create(100, 100)));
    image.setType(Image::Type::Tiled);
    UIMesh mesh;
    image.PopulateMesh(mesh);
    // 250 / 100 gives two whole tiles and a half one across, in a single row.
    EXPECT_EQ(mesh.indices.size(), 3u * 6u);
    EXPECT_NEAR(Area(mesh), 25000, 1e-2f);
    // The last tile is cut and shows half the texture.
    float maxU = 0;
    // The right edge is at x 125, so this picks only the vertices that close the cut tile.
    for (const auto& v : mesh.vertices)
        if (v.position.x > 124) maxU = std::max(maxU, v.uv.x);
    EXPECT_NEAR(maxU, 0.5f, 1e-5f);
}

TEST_F(ImageTest, NativeSizeAndPreservedAspect) {
    Image& image = MakeImage({400, 400});
    image.setSprite(Sprite::Create(Texture2D::Create(200, 50)));
    EXPECT_NEAR(image.preferredWidth(), 200, 1e-4f);
    image.setPreserveAspect(true);
    // The sprite is 4 to 1, so a width of 400 allows a height of 100, centred in the 400 x 400
    // rectangle.
    EXPECT_EQ(image.GetDrawingRect(), Rect(-200, -50, 400, 100));
    image.rectTransform().setPivot({0.5f, 0});
    // The pivot also decides where the spare height goes: at the bottom edge, the drawing sits on
    // that edge.
    EXPECT_EQ(image.GetDrawingRect(), Rect(-200, 0, 400, 100));

    image.rectTransform().SetAnchors({0, 0}, {1, 1});
    image.SetNativeSize();
    // With stretched anchors the size would depend on the parent, so the upper anchor is brought
    // down to the lower one before the size can be absolute.
    EXPECT_EQ(image.rectTransform().anchorMax(), Vector2(0, 0));
    EXPECT_EQ(image.rectTransform().rect().size(), Vector2(200, 50));
    // Sprites with more pixels per unit than the canvas reference come out smaller.
    image.setSprite(Sprite::Create(Texture2D::Create(200, 50), Rect(0, 0, 200, 50), {0.5f, 0.5f}, 200));
    image.SetNativeSize();
    // 200 pixels at 200 per unit, against a reference of 100, come to 200 x 100 / 200 = 100.
    EXPECT_EQ(image.rectTransform().rect().size(), Vector2(100, 25));
}

TEST_F(ImageTest, ColourAlphaAndMaterialParametersMarkTheGraphicDirty) {
    Image& image = MakeImage({10, 10});
    // Cleared first, so the flag checked below can only come from the alpha change.
    image.ClearDirty();
    const auto version = image.version();
    image.setAlpha(0.5f);
    EXPECT_TRUE(image.dirty());
    EXPECT_GT(image.version(), version);
    EXPECT_EQ(image.color(), engine::Color(1, 1, 1, 0.5f));

    // A parameter that was never set reads as 0, even before a material is assigned.
    EXPECT_EQ(image.GetMaterialFloat(engine::Material::kGreyscaleBlend), 0);
    auto shared = engine::Material::Create();
    image.setMaterial(shared->Clone());
    image.SetMaterialFloat(engine::Material::kGreyscaleBlend, 1);
    EXPECT_EQ(image.GetMaterialFloat("_GreyscaleBlend"), 1);
    EXPECT_EQ(shared->GetFloat("_GreyscaleBlend"), 0); // the clone changed, not the original
}

TEST_F(ImageTest, TexturePixelsApplyAndRawImageShowsThem) {
    auto texture = Texture2D::Create(4, 2);
    const auto v0 = texture->version();
    texture->SetPixel(3, 1, engine::Color::red());
    texture->SetPixel(9, 9, engine::Color::red()); // outside: ignored
    // Writing pixels leaves the version alone; it moves on Apply, so a group of writes can count
    // as one change.
    EXPECT_EQ(texture->version(), v0);
    texture->Apply();
    EXPECT_GT(texture->version(), v0);
    EXPECT_EQ(texture->GetPixel32(3, 1), engine::Color32(255, 0, 0, 255));
    // Pixels are stored row by row, so (3, 1) in a texture 4 wide is index 7, the last of 8.
    EXPECT_EQ(texture->view().pixels[1 * 4 + 3], engine::Color32(255, 0, 0, 255));
    EXPECT_EQ(texture->GetPixel(0, 0), engine::Color::clear());
    std::vector<engine::Color> wrong(3);
    texture->SetPixels(wrong); // refused: wrong length
    // The refused array leaves the old contents whole; it had 3 colours where 4 x 2 = 8 are
    // needed.
    EXPECT_EQ(texture->GetPixel32(3, 1), engine::Color32(255, 0, 0, 255));

    auto& canvas = MakeCanvas();
    auto& raw = MakeRect("Raw", canvas.rectTransform()).gameObject().AddComponent<engine::RawImage>();
    raw.setTexture(texture);
    raw.setUvRect(Rect(0.5f, 0, 0.5f, 1));
    raw.SetNativeSize();
    // Native size counts only the part shown: half of 4 pixels across and all 2 down.
    EXPECT_EQ(raw.rectTransform().rect().size(), Vector2(2, 2));
    EXPECT_EQ(raw.mainTexture(), texture);
}

} // namespace
