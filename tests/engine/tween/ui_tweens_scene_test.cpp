// Shortcut tweens of opacity, colour, fill, letter spacing, audio and material values on any object
// with the matching accessors.
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "TweenTestFixture.h"
#include "engine/math/Color.h"
#include "engine/tween/AudioTweens.h"
#include "engine/tween/MaterialTweens.h"
#include "engine/tween/UiTweens.h"

using engine::Color;
using engine::Tween;
using tweentest::kTolerance;

namespace {

// These plain types offer the accessors the shortcuts call and have no engine base class. Their
// setters store what they get without limiting it, so a value kept in range in a test was limited
// by the shortcut. Which accessors a type has decides what DOFade changes: an alpha, the alpha of
// a colour or a volume.
struct Group {
    float alpha_ = 1;
    float alpha() const { return alpha_; }
    void setAlpha(float a) { alpha_ = a; }
};

struct Graphic {
    Color color_{0.2f, 0.4f, 0.6f, 1};
    float fill_ = 0;
    float spacing_ = 0;
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    float fillAmount() const { return fill_; }
    void setFillAmount(float f) { fill_ = f; }
    float characterSpacing() const { return spacing_; }
    void setCharacterSpacing(float s) { spacing_ = s; }
};

struct Source {
    float volume_ = 0.5f, pitch_ = 1;
    float volume() const { return volume_; }
    void setVolume(float v) { volume_ = v; }
    float pitch() const { return pitch_; }
    void setPitch(float p) { pitch_ = p; }
};

struct Material {
    std::map<std::string, float> floats;
    float GetFloat(const std::string& name) const {
        auto it = floats.find(name);
        // A name that was never set reads as 0, so a tween of it starts from 0.
        return it == floats.end() ? 0 : it->second;
    }
    void SetFloat(const std::string& name, float v) { floats[name] = v; }
};

class UiTweensTest : public tweentest::TweenTest {};

TEST_F(UiTweensTest, FadesReachTheGroupAlphaOrOnlyTheAlphaOfAColour) {
    Group group;
    Graphic image;
    engine::DOFade(group, 0, 0.25f);
    engine::DOFade(image, 0, 0.25f);
    RunFrames(15);
    EXPECT_EQ(group.alpha_, 0);
    // Red, green and blue keep their values exactly; the fade changes the alpha alone.
    EXPECT_EQ(image.color_, Color(0.2f, 0.4f, 0.6f, 0));

    engine::DOColor(image, Color(1, 1, 1, 1), 0.25f).SetEase(engine::Ease::Linear);
    RunFrames(15);
    EXPECT_EQ(image.color_, Color::white());
}

TEST_F(UiTweensTest, FillAmountStaysWithinItsRangeAndLetterSpacingTweens) {
    Graphic bar;
    bar.fill_ = 1;
    engine::DOFillAmount(bar, -3, 0.5f).SetEase(engine::Ease::Linear);
    engine::DOCharacterSpacing(bar, 12, 0.5f);
    RunFrames(15);
    // The end is limited to 0 before the tween starts: halfway from 1 to 0 is 0.5. Running towards
    // -3 would already give -1 here.
    EXPECT_NEAR(bar.fill_, 0.5f, kTolerance);
    RunFrames(15);
    EXPECT_EQ(bar.fill_, 0);
    EXPECT_EQ(bar.spacing_, 12);
}

TEST_F(UiTweensTest, AudioVolumeAndPitchAndAMaterialFloat) {
    Source music;
    Material clone;
    engine::DOFade(music, 2, 0.5f); // volume is kept within 0..1
    engine::DOPitch(music, 1.5f, 0.5f);
    engine::DOFloat(clone, 1, "_GreyscaleBlend", 0.25f).SetId(&clone);
    // 30 frames finish the half-second tweens and leave the quarter-second one resting at its end.
    RunFrames(30);
    EXPECT_EQ(music.volume_, 1);
    EXPECT_EQ(music.pitch_, 1.5f);
    EXPECT_EQ(clone.GetFloat("_GreyscaleBlend"), 1);

    engine::DOFade(music, 0, 1);
    RunFrames(10);
    // No id was set on this fade, yet the object finds it, so the shortcut makes the object its
    // target. The earlier tweens on it have finished, hence a count of one.
    EXPECT_EQ(Tween::Kill(&music), 1);
    // Ten of 60 frames have run, so the kill stops the fade on its way without jumping to 0.
    EXPECT_GT(music.volume_, 0);
}

} // namespace
