// The shortcut tweens on the engine's own UI, text, audio and material types.
#include <memory>

#include <gtest/gtest.h>

#include "TweenTestFixture.h"
#include "engine/assets/Material.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "engine/tween/AudioTweens.h"
#include "engine/tween/MaterialTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using engine::Color;
using engine::GameObject;
using engine::Tween;
using tweentest::kTolerance;

namespace {

class EngineTargetsTest : public tweentest::TweenTest {
protected:
    // The rectangle transform goes on before the component under test, so each UI component finds
    // one on its object.
    GameObject& UiObject(const char* name) {
        auto& go = GameObject::Create(name);
        go.AddComponent<engine::RectTransform>();
        return go;
    }
};

TEST_F(EngineTargetsTest, GroupImageAndTextShortcuts) {
    auto& group = UiObject("popup").AddComponent<engine::CanvasGroup>();
    auto& image = UiObject("bar").AddComponent<engine::Image>();
    auto& text = UiObject("label").AddComponent<engine::Text>();
    image.setColor(Color(1, 0, 0, 1));
    engine::DOFade(group, 0, 0.25f);
    // This fade shares the image with the fill tween below and must write alpha alone; the red set
    // above has to survive it.
    engine::DOFade(image, 0.5f, 0.25f);
    engine::DOFillAmount(image, 0, 0.25f);
    engine::DOCharacterSpacing(text, 8, 0.25f);
    engine::DOColor(text, Color(0, 0, 1, 1), 0.25f);
    // Fifteen steps of 1/60 s are exactly the 0.25 s of all five tweens. The exact comparisons
    // below hold only if the last step writes the end value itself and not a sum of small steps.
    RunFrames(15);
    EXPECT_EQ(group.alpha(), 0);
    EXPECT_EQ(image.color(), Color(1, 0, 0, 0.5f));
    EXPECT_EQ(image.fillAmount(), 0);
    EXPECT_EQ(text.characterSpacing(), 8);
    EXPECT_EQ(text.color(), Color(0, 0, 1, 1));
}

TEST_F(EngineTargetsTest, AudioSourceVolumeAndPitch) {
    auto& source = GameObject::Create("music").AddComponent<engine::AudioSource>();
    source.setVolume(0);
    engine::DOFade(source, 0.8f, 0.5f);
    engine::DOPitch(source, 1.2f, 0.5f);
    // Thirty steps make up the full 0.5 s, so both tweens are at their ends.
    RunFrames(30);
    EXPECT_NEAR(source.volume(), 0.8f, kTolerance);
    EXPECT_NEAR(source.pitch(), 1.2f, kTolerance);
}

TEST_F(EngineTargetsTest, AMaterialTweenEndsWhenTheLastOwnerDropsTheMaterial) {
    auto clone = engine::Material::Create();
    // The raw pointer serves as an id for the lookup below and keeps nothing alive. The tween must
    // not own the material either, or the reset further down would not drop its last owner.
    auto t = engine::DOFloat(clone, 1, engine::Material::kGreyscaleBlend, 0.25f).SetId(clone.get());
    RunFrames(5);
    EXPECT_GT(clone->GetFloat(engine::Material::kGreyscaleBlend), 0);
    EXPECT_TRUE(Tween::IsTweening(clone.get()));
    clone.reset();
    // Only 10 of the tween's 15 frames have passed by now, so it cannot have ended by reaching its
    // end.
    RunFrames(5);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(EngineTargetsTest, DestroyingTheComponentEndsItsTweens) {
    auto& go = UiObject("toast");
    auto& group = go.AddComponent<engine::CanvasGroup>();
    auto t = engine::DOFade(group, 0, 1);
    RunFrames(5);
    // The component goes with its object. The fade would need 60 frames and gets 7, so an inactive
    // tween here means that the loss of its target ended it.
    engine::Object::DestroyImmediate(go);
    RunFrames(2);
    EXPECT_FALSE(t.IsActive());
}

} // namespace
