/*
 * Builds fixed timelines that scale and fade three images, each ending in a state report. The
 * sequence and its inner tweens carry the instance id, so KillTweens can stop a running timeline
 * before the next one starts. Missing images are replaced by idle tweens.
 */
#include "ui/panels/MaskFadePanelExtension.h"

#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace ui {

namespace {
// A stand-in of the same length when the image is missing, so the timeline keeps its shape.
engine::Tween Idle(float seconds) {
    return engine::Tween::Float(0, 1, seconds, [](float) {});
}
engine::Tween ScaleOf(const engine::ObjectRef<engine::Image>& image, float to, float seconds) {
    if (auto* i = image.Get()) return engine::DOScale(i->transform(), to, seconds);
    return Idle(seconds);
}
engine::Tween FadeOf(const engine::ObjectRef<engine::Image>& image, float to, float seconds) {
    if (auto* i = image.Get()) return engine::DOFade(*i, to, seconds);
    return Idle(seconds);
}
} // namespace

void MaskFadePanelExtension::OnInitialized() {
    // Both images start at the scale that Appear tweens to, so a first Appear shows only the
    // fades. The state keeps its default, IsInvisible.
    if (auto* image = loadingImage.Get()) image->transform().setLocalScale({1, 1, 1});
    if (auto* image = coloredLoadingImage.Get()) image->transform().setLocalScale({1, 1, 1});
    if (auto* rt = RectTransform()) rt->setAnchoredPosition({0, 0});
}

void MaskFadePanelExtension::Appear(OptionalFloat, OptionalFloat) {
    KillTweens();
    SetState(ui::UIState::IsAppearing);
    const int id = InstanceID();
    engine::ObjectRef<MaskFadePanelExtension> self(this);
    // The scales run from 0 to 0.4 seconds, the background fade from 0 to 0.2, and the coloured
    // image's fade starts last, at 0.3. IsVisible is therefore reported at 0.3 + 0.25 = 0.55
    // seconds.
    engine::Sequence::Create()
        .SetId(id)
        .Append(ScaleOf(loadingImage, 1, 0.4f).SetEase(engine::Ease::OutSine).SetId(id))
        .Join(ScaleOf(coloredLoadingImage, 1, 0.4f).SetEase(engine::Ease::OutSine).SetId(id))
        .Join(FadeOf(backgroundImage, 1, 0.2f).SetId(id))
        .Join(FadeOf(coloredLoadingImage, 1, 0.25f).SetDelay(0.3f).SetId(id))
        .AppendCallback([self] {
            if (auto* extension = self.Get()) extension->SetState(ui::UIState::IsVisible);
        });
}

void MaskFadePanelExtension::Disappear(OptionalFloat, OptionalFloat) {
    KillTweens();
    SetState(ui::UIState::IsDisappearing);
    const int id = InstanceID();
    engine::ObjectRef<MaskFadePanelExtension> self(this);
    // Both images grow to 40 times their size while the coloured image and the background fade
    // out. The first step alone ends at 0.2 + 0.6 = 0.8 seconds, so IsInvisible is not reported
    // before then.
    engine::Sequence::Create()
        .SetId(id)
        .Append(
            ScaleOf(loadingImage, MaskEndScale, 0.6f).SetDelay(0.2f).SetEase(engine::Ease::InSine).SetId(id))
        .Join(ScaleOf(coloredLoadingImage, MaskEndScale, 0.6f).SetEase(engine::Ease::InSine).SetId(id))
        .Join(FadeOf(coloredLoadingImage, 0, 0.25f).SetDelay(0.1f).SetId(id))
        .Join(FadeOf(backgroundImage, 0, 0.2f).SetDelay(0.4f).SetId(id))
        .AppendCallback([self] {
            if (auto* extension = self.Get()) extension->SetState(ui::UIState::IsInvisible);
        });
}

} // namespace ui
