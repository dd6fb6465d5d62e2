/*
 * Completes the target booster on the tapped cell and runs the blinking light of that cell's
 * button. A tap goes through Clicked to UseHint, which only fires a signal carrying the cell's
 * index. The light loops without end, so it has to be killed through the id its tweens share.
 */
#include "boosters/TargetBoosterHintButton.h"

#include <fmt/format.h>

#include "board/BoardSignals.h"
#include "board/BoosterType.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"

namespace boosters {

void TargetBoosterHintButton::Clicked() {
    UseHint(nullptr);
}

void TargetBoosterHintButton::UseHint(std::function<void(bool)> callBack) {
    (void)callBack;
    if (_isClicked) return;
    // Set and cleared at once: the guard never holds back a later tap.
    _isClicked = true;
    _isClicked = false;
    if (!signalBus_) return;
    auto payload = std::make_shared<board::TargetSpecific>();
    payload->targetHintOverwrittenIndex = overwrittenIndex;
    signalBus_->TryFire(board::BoosterCompletedSignal{board::BoosterType::Target, payload});
}

std::string TargetBoosterHintButton::LightId() const {
    return fmt::format("{}_light", GetInstanceID());
}

engine::Sequence TargetBoosterHintButton::StartLightSequence(float delay) {
    const std::string id = LightId();
    auto sequence = engine::Sequence::Create().AppendInterval(delay);
    if (auto* light = lightBulbOn.Get()) {
        sequence = sequence.Append(engine::DOFade(*light, 0.0f, LightFadeOutSeconds).SetId(engine::TweenId(id)))
                       .Append(engine::DOFade(*light, 1.0f, LightFadeInSeconds).SetId(engine::TweenId(id)));
    }
    return sequence.SetLoops(-1, engine::LoopType::Restart).SetId(engine::TweenId(id));
}

void TargetBoosterHintButton::KillLightSequence() {
    engine::Tween::Kill(LightId());
}

// The endless loop would otherwise go on fading an image whose button is gone.
void TargetBoosterHintButton::OnDestroy() {
    KillLightSequence();
    BaseHintButton::OnDestroy();
}

} // namespace boosters
