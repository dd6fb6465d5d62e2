// Code-drawn shapes: solid inside, clear outside, about half covered on the edge.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/ShapeSprites.h"

namespace {

using engine::Color;
using engine::ShapeSprites;

float Alpha(const engine::Texture2D& t, int x, int y) {
    return t.GetPixel(x, y).a;
}

TEST(ShapeSpritesTest, CircleIsSolidInsideClearOutsideAndSoftOnItsEdge) {
    auto t = ShapeSprites::CircleTexture(64);
    EXPECT_EQ(t->width(), 64);
    EXPECT_EQ(Alpha(*t, 32, 32), 1.0f);
    EXPECT_EQ(Alpha(*t, 0, 0), 0.0f); // a corner lies outside
    EXPECT_EQ(Alpha(*t, 63, 63), 0.0f);
    // The outermost pixel on the horizontal axis has its centre half a pixel inside the rim.
    EXPECT_NEAR(Alpha(*t, 0, 32), 1.0f, 0.02f);
    // Along the diagonal the rim crosses pixels partly.
    bool partial = false;
    // With radius 32, pixel (9, 9) has its centre 22.5 from the middle on both axes, 31.82 away,
    // so its coverage is about 0.68. Pixels (8, 8) and (10, 10) are already fully clear and fully
    // solid.
    for (int i = 0; i < 32; ++i) {
        const float a = Alpha(*t, i, i);
        if (a > 0.05f && a < 0.95f) partial = true;
    }
    EXPECT_TRUE(partial);
    EXPECT_EQ(t->GetPixel(32, 32).r, 1.0f); // white, so an image's colour tints it
}

TEST(ShapeSpritesTest, RoundedRectHasSquareSidesAndRoundCorners) {
    auto t = ShapeSprites::RoundedRectTexture(100, 60, 20, Color(0, 0.5f, 1, 1));
    EXPECT_EQ(Alpha(*t, 50, 30), 1.0f); // centre
    EXPECT_EQ(Alpha(*t, 0, 30), 1.0f);  // middle of the left side: straight edge, fully inside
    EXPECT_EQ(Alpha(*t, 50, 59), 1.0f); // middle of the top side
    EXPECT_EQ(Alpha(*t, 0, 0), 0.0f);   // the corner is cut away
    EXPECT_EQ(Alpha(*t, 99, 59), 0.0f);
    // The corner arc crosses the diagonal 5.86 px in from each side: just outside at pixel 5, inside
    // from pixel 6.
    EXPECT_LT(Alpha(*t, 5, 5), 0.1f);
    // The arc's centre is 20 px in on both axes. Pixel 6 is 19.09 away from it, 0.91 px inside the
    // radius; pixel 5 is 20.51 away, 0.51 px outside. Both are more than half a pixel from the
    // edge.
    EXPECT_GT(Alpha(*t, 6, 6), 0.9f);
    EXPECT_NEAR(t->GetPixel(50, 30).b, 1.0f, 1e-6f);
    auto sprite = ShapeSprites::RoundedRect(100, 60, 20);
    EXPECT_EQ(sprite->border(), engine::Vector4(20, 20, 20, 20));
}

TEST(ShapeSpritesTest, RingAndOutlineAreHollow) {
    auto ring = ShapeSprites::RingTexture(64, 6);
    EXPECT_EQ(Alpha(*ring, 32, 32), 0.0f);         // hole
    EXPECT_NEAR(Alpha(*ring, 3, 32), 1.0f, 1e-6f); // inside the band (3.5 px in from the rim)
    EXPECT_EQ(Alpha(*ring, 12, 32), 0.0f);

    auto outline = ShapeSprites::RoundedRectOutlineTexture(80, 40, 10, 4);
    EXPECT_EQ(Alpha(*outline, 40, 20), 0.0f);
    EXPECT_NEAR(Alpha(*outline, 40, 1), 1.0f, 1e-6f);
    EXPECT_EQ(Alpha(*outline, 0, 0), 0.0f);
}

TEST(ShapeSpritesTest, GradientRunsFromFirstToLastRowOrColumn) {
    auto v = ShapeSprites::GradientTexture(2, 5, Color::black(), Color::white());
    EXPECT_EQ(v->GetPixel(0, 0), Color::black());
    EXPECT_EQ(v->GetPixel(1, 4), Color::white());
    // Row 2 of 5 is halfway between the end rows. The tolerance leaves room for 8-bit rounding:
    // 128/255 is 0.50196, about 0.002 off.
    EXPECT_NEAR(v->GetPixel(0, 2).r, 0.5f, 0.003f);
    auto h = ShapeSprites::GradientTexture(3, 1, Color::red(), Color::blue(),
                                           engine::GradientDirection::Horizontal);
    EXPECT_EQ(h->GetPixel(0, 0), Color::red());
    EXPECT_EQ(h->GetPixel(2, 0), Color::blue());
}

TEST(ShapeSpritesTest, EdgeCoverageIsHalfOnTheEdge) {
    // The argument is a signed distance in pixels, positive inside. Coverage ramps from 0 to 1
    // across one pixel and stays clamped beyond, as -3 shows.
    EXPECT_EQ(ShapeSprites::EdgeCoverage(0), 0.5f);
    EXPECT_EQ(ShapeSprites::EdgeCoverage(0.5f), 1.0f);
    EXPECT_EQ(ShapeSprites::EdgeCoverage(-0.5f), 0.0f);
    EXPECT_EQ(ShapeSprites::EdgeCoverage(-3), 0.0f);
}

TEST(ShapeSpritesTest, ShapesThatLookAlikeShareOneTextureWhileHeld) {
    auto face = ShapeSprites::RoundedRect(128, 128, 36);
    EXPECT_EQ(ShapeSprites::RoundedRect(128, 128, 36), face) << "a keyboard's faces are one texture";
    EXPECT_NE(ShapeSprites::RoundedRect(128, 128, 36, Color::red()), face) << "another colour";
    EXPECT_NE(ShapeSprites::RoundedRect(128, 128, 24), face) << "another radius";
    EXPECT_NE(ShapeSprites::RoundedRectOutline(128, 128, 36, 6)->texture(), face->texture());
    // Both results are temporaries that live until the comparison ends, so one still holds the
    // sprite while the other is asked for.
    EXPECT_EQ(ShapeSprites::Circle(64), ShapeSprites::Circle(64));

    // A weak pointer watches the sprite without owning it. It can expire after the reset only if
    // the sharing cache keeps no owning reference of its own.
    const std::weak_ptr<engine::Sprite> gone = face;
    face.reset();
    EXPECT_TRUE(gone.expired()) << "nobody holds it, so it goes";
    const auto again = ShapeSprites::RoundedRect(128, 128, 36);
    EXPECT_EQ(again->texture()->GetPixel(64, 64), Color::white()) << "made afresh";
}

// Every pixel of each shape, byte for byte, against its coverage worked out at that pixel's own centre
// (the shapes are painted a quarter at a time and mirrored).
float BoxDistance(float px, float py, float halfW, float halfH, float radius) {
    // Offsets from the inner box left after taking the radius off each half size. For 100 x 60
    // with radius 20, pixel (0, 0) has its centre at (-49.5, -29.5), giving (19.5, 19.5) here and
    // a final distance of 27.58 - 20 = 7.58.
    const float qx = std::fabs(px) - (halfW - radius);
    const float qy = std::fabs(py) - (halfH - radius);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    // Negative inside, positive outside. The root term counts where a point lies beyond the inner
    // box, the min term only where it is within it on both axes; there the nearer side decides.
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

TEST(ShapeSpritesTest, EveryPixelHasTheCoverageOfItsOwnCentre) {
    using Coverage = std::function<float(float, float, float, float)>; // px, py, width, height
    struct Case {
        const char* shape;
        int width, height;
        std::function<std::shared_ptr<engine::Texture2D>(int, int, Color)> make;
        Coverage coverage;
    };
    // Captures the radius by value because the returned function outlives this call. The clamp to
    // half the shorter side turns radius 80 on a 2 x 9 shape into 1. The distance is negated since
    // EdgeCoverage counts inside as positive.
    const auto rounded = [](float radius) {
        return [radius](float px, float py, float w, float h) {
            const float r = std::clamp(radius, 0.0f, std::min(w, h) / 2);
            return ShapeSprites::EdgeCoverage(-BoxDistance(px, py, w / 2, h / 2, r));
        };
    };
    const Coverage circle = [](float px, float py, float w, float) {
        return ShapeSprites::EdgeCoverage(w / 2 - std::sqrt(px * px + py * py));
    };
    const Coverage ring = [](float px, float py, float w, float) {
        const float d = std::sqrt(px * px + py * py);
        // A point must be inside the rim and outside the hole, so the smaller distance wins. At
        // width 4 the inner radius 2 - 5.5 would be negative and stops at 0. The 5.5 has to equal
        // the thickness in ringMaker.
        return ShapeSprites::EdgeCoverage(std::min(w / 2 - d, d - std::max(0.0f, w / 2 - 5.5f)));
    };
    const Coverage outline = [](float px, float py, float w, float h) {
        const float d = BoxDistance(px, py, w / 2, h / 2, std::clamp(12.0f, 0.0f, std::min(w, h) / 2));
        // Radius 12 and thickness 3 repeat the values in outlineMaker; change them together. Here
        // -d is the depth from the outer edge and d + 3 the distance left to the inner one.
        return ShapeSprites::EdgeCoverage(std::min(-d, d + 3.0f));
    };
    const auto roundedMaker = [](float radius) {
        return [radius](int w, int h, Color c) { return ShapeSprites::RoundedRectTexture(w, h, radius, c); };
    };
    const auto circleMaker = [](int w, int, Color c) { return ShapeSprites::CircleTexture(w, c); };
    const auto ringMaker = [](int w, int, Color c) { return ShapeSprites::RingTexture(w, 5.5f, c); };
    const auto outlineMaker = [](int w, int h, Color c) {
        return ShapeSprites::RoundedRectOutlineTexture(w, h, 12, 3, c);
    };
    // Odd sizes have a middle row or column that is its own mirror image, and the tiny shapes
    // force the radius and hole limits to apply.
    const std::vector<Case> cases = {
        {"rounded", 100, 60, roundedMaker(20), rounded(20)},  {"rounded", 7, 33, roundedMaker(2.5f), rounded(2.5f)},
        {"rounded", 1, 1, roundedMaker(4), rounded(4)},       {"rounded", 2, 9, roundedMaker(80), rounded(80)},
        {"circle", 64, 64, circleMaker, circle},              {"circle", 33, 33, circleMaker, circle},
        {"circle", 1, 1, circleMaker, circle},                {"ring", 75, 75, ringMaker, ring},
        {"ring", 4, 4, ringMaker, ring},                      {"outline", 90, 41, outlineMaker, outline},
        {"outline", 3, 2, outlineMaker, outline}};
    const Color tint(0.3f, 0.6f, 0.9f, 0.8f);
    for (const auto& c : cases) {
        const auto texture = c.make(c.width, c.height, tint);
        ASSERT_EQ(texture->width(), c.width);
        ASSERT_EQ(texture->height(), c.height);
        const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
        int differing = 0;
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                const float px = static_cast<float>(x) + 0.5f - w / 2;
                const float py = static_cast<float>(y) + 0.5f - h / 2;
                // Coverage scales only the alpha; the tint's red, green and blue stay even where
                // the shape is clear, and those bytes are compared too.
                const auto expected = engine::Color32::From(tint.WithAlpha(tint.a * c.coverage(px, py, w, h)));
                if (!(texture->pixels32()[static_cast<std::size_t>(y * c.width + x)] == expected)) ++differing;
            }
        }
        EXPECT_EQ(differing, 0) << c.shape << " " << c.width << "x" << c.height;
    }
}

} // namespace
