/*
 * Follows a sprite cross-fade from the call to its end and through two interruptions. The fade
 * puts a copy of the image with the new sprite on top, raises the copy's alpha while lowering the
 * original's, then gives the original the new sprite and removes the copy. The fixture supplies an
 * icon with a child and a sibling, and time moves only when a case runs frames or seconds, so each
 * stage can be checked in between.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFixture.h"
#include "foundation/utils/SpriteCrossFade.h"

namespace {
using namespace foundation;
using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

class SpriteCrossFadeTest : public testsupport::UiFixture {
protected:
    // Position, scale, rotation and colour are all set to unusual values so that a property
    // missing from the copy shows up. The badge reveals a copy that brings children along, and the
    // sibling keeps the original from being the last child. The sprites already exist here because
    // member initialisers run before this body.
    SpriteCrossFadeTest() {
        engine::Canvas& canvas = MakeCanvas();
        parent = &MakeRect("Parent", canvas.transform(), {500, 500});
        RectTransform& rect = MakeRect("Icon", *parent, {120, 80});
        rect.setAnchoredPosition({30, -40});
        rect.setLocalScale({1.5f, 1.5f, 1});
        rect.setLocalRotationZ(10);
        image = &rect.gameObject().AddComponent<Image>();
        image->setColor({0.2f, 0.4f, 0.6f, 1});
        image->setSprite(oldSprite);
        MakeRect("Badge", rect, {10, 10});
        MakeRect("Sibling", *parent, {10, 10});
    }
    // Finds the copy as a last child bearing the original's name. Without a copy the last child is
    // the sibling, and the result is null.
    Image* Placeholder() const {
        auto& last = parent->GetChild(parent->childCount() - 1);
        return last.name() == "Icon" ? last.GetComponent<Image>() : nullptr;
    }

    std::shared_ptr<engine::Sprite> oldSprite = engine::Sprite::Create(engine::Texture2D::Create(4, 4));
    std::shared_ptr<engine::Sprite> newSprite = engine::Sprite::Create(engine::Texture2D::Create(8, 8));
    RectTransform* parent = nullptr;
    Image* image = nullptr;
};

TEST_F(SpriteCrossFadeTest, FadesACopyInAndSwapsTheSprite) {
    engine::Tween tween = CrossFadeSprite(*image, newSprite, 1.0f);
    ASSERT_TRUE(tween.IsActive());

    // A child-less copy on top, waiting for the tween to start.
    Image* placeholder = Placeholder();
    ASSERT_NE(placeholder, nullptr);
    ASSERT_NE(placeholder, image);
    EXPECT_EQ(parent->childCount(), 3);
    // The copy has the image's full alpha at this point, so if it were enabled the new sprite
    // would cover the old one before the fade began.
    EXPECT_FALSE(placeholder->enabled());
    EXPECT_EQ(placeholder->sprite(), newSprite);
    EXPECT_EQ(placeholder->transform().childCount(), 0);
    const auto& copyRect = placeholder->rectTransform();
    const auto& sourceRect = image->rectTransform();
    EXPECT_EQ(copyRect.sizeDelta(), Vector2(120, 80));
    EXPECT_VEC3_NEAR(copyRect.localPosition(), sourceRect.localPosition(), 1e-4f);
    EXPECT_EQ(copyRect.localScale(), Vector3(1.5f, 1.5f, 1));
    EXPECT_EQ(copyRect.localRotationZ(), 10);
    EXPECT_EQ(placeholder->color(), image->color());

    RunSeconds(0.5);
    EXPECT_TRUE(placeholder->enabled());
    EXPECT_GT(placeholder->alpha(), 0);
    EXPECT_LT(placeholder->alpha(), 1);
    // The two alphas are checked through their sum, which leaves the exact value at half time
    // open.
    EXPECT_NEAR(placeholder->alpha() + image->alpha(), 1, 1e-5f);
    EXPECT_FLOAT_EQ(image->color().g, 0.4f);
    EXPECT_FLOAT_EQ(placeholder->color().b, 0.6f);
    EXPECT_EQ(image->sprite(), oldSprite);

    // Brings the total to 1.1 seconds, past the fade's length of 1.
    RunSeconds(0.6);
    RunFrames(1); // the placeholder goes at the end of the frame
    EXPECT_EQ(image->sprite(), newSprite);
    EXPECT_EQ(image->color(), Color(0.2f, 0.4f, 0.6f, 1));
    // The earlier placeholder pointer may no longer be used here, so the check goes through the
    // parent.
    EXPECT_EQ(parent->childCount(), 2);
    EXPECT_EQ(Placeholder(), nullptr);
}

TEST_F(SpriteCrossFadeTest, StoppedTweenLeavesThePlaceholderAndTheImageMayGo) {
    engine::Tween tween = CrossFadeSprite(*image, newSprite, 1.0f);
    RunSeconds(0.25);
    tween.Kill();
    RunFrames(1);
    EXPECT_NE(Placeholder(), nullptr); // only completion removes it
    // The sprite is swapped at completion, so a killed fade leaves the old one.
    EXPECT_EQ(image->sprite(), oldSprite);

    // The image going away mid-fade does not upset the tween.
    CrossFadeSprite(*image, newSprite, 1.0f);
    RunSeconds(0.25);
    // Destroyed a quarter into the second fade; the next second carries the tween past its end
    // without its image.
    engine::Object::Destroy(image->gameObject());
    RunSeconds(1.0);
    // The second placeholder is gone, so completion still cleans up its own copy when the image no
    // longer exists.
    EXPECT_EQ(parent->childCount(), 2); // the first placeholder and the sibling remain
}

} // namespace
