/*
 * Builds the whole show as one tween sequence when the feedback is about to appear, from settings
 * that spawning has put back to defaults. Setters must therefore run after the spawn and before
 * PreAppear. The sequence ends by calling Disappear, which leads back to the pool.
 */
#include "ui/feedback/PreDefinedFeedback.h"

#include "engine/random/Random.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace ui {

void PreDefinedFeedback::SetDefaults() {
    BaseFeedback::SetDefaults();
    if (auto* group = CanvasGroup()) group->setAlpha(1);
    if (auto* rt = content.Get()) rt->setLocalScale({0, 0, 0});
    fields_ = Fields{};
}

void PreDefinedFeedback::PreAppear() {
    BaseFeedback::PreAppear();
    auto* rt = content.Get();
    if (!rt) return;
    engine::Tween::Kill(engine::TweenId(rt));
    auto& f = fields_;
    // Flips the stored angle itself: 30 becomes -30, so the first tilt goes to -30 and the wiggle
    // then swings towards +30.
    if (engine::Random::Value() < 0.5f) f.rotationAngle = -f.rotationAngle;
    if (auto* own = RectTransform()) own->setAnchoredPosition(f.appearPosition);

    engine::ObjectRef<PreDefinedFeedback> self(this);
    auto sequence = engine::Sequence::Create().SetId(engine::TweenId(rt));
    sequence.Append(engine::DOScale(*rt, f.scale, kPopSeconds).SetEase(engine::Ease::OutBack));
    sequence.Join(engine::DOLocalRotate(*rt, {0, 0, f.rotationAngle}, f.duration * 0.5f)
                      .SetDelay(kTiltDelay)
                      .SetEase(engine::Ease::InOutSine));
    // With the defaults the pop ends at 0.25 s and five swings of 0.25 s end at 1.5 s.
    sequence.Append(engine::DOLocalRotate(*rt, {0, 0, -f.rotationAngle}, f.duration)
                        .SetLoops(f.rotationRepeat, engine::LoopType::Yoyo)
                        .SetEase(engine::Ease::InOutSine));
    if (f.hasFadeOnDisappear) {
        // Joined to the wiggle, so float and fade start with it and add no length while the wiggle
        // lasts longer than 0.5 s.
        sequence.Join(engine::DOAnchorPos(*rt, f.disappearPosition, kFloatSeconds).SetEase(engine::Ease::OutSine));
        if (auto* group = CanvasGroup()) sequence.Join(engine::DOFade(*group, 0, kFloatSeconds));
    } else {
        // This branch lengthens the default show by 0.125 s and 0.25 s, to 1.875 s.
        sequence.Append(engine::DOLocalRotate(*rt, {0, 0, 0}, f.duration * 0.5f).SetEase(engine::Ease::InOutSine));
        sequence.Append(engine::DOScale(*rt, 0.0f, kPopSeconds).SetEase(engine::Ease::InBack));
    }
    sequence.OnComplete([self] {
        if (auto* feedback = self.Get()) feedback->Disappear();
    });
}

} // namespace ui
