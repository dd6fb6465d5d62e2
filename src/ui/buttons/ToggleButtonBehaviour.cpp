/*
 * Moves and cross-fades the parts of a sliding switch to match the toggle on the same object.
 * Awake finds the toggle, OnEnable hooks its on and off events to Slide, and Start snaps to the
 * current state without animation. The tweens carry this component's address as their id, so one
 * Kill stops the whole set.
 */
#include "ui/buttons/ToggleButtonBehaviour.h"

#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "ui/buttons/BaseToggleButton.h"

namespace ui {

namespace {
// Empty references are skipped, so a switch can be built without its labels, for example.
template <typename G> void SetAlpha(const engine::ObjectRef<G>& graphic, float alpha) {
    if (auto* g = graphic.Get()) g->setAlpha(alpha);
}
template <typename G, typename Id>
void Fade(const engine::ObjectRef<G>& graphic, float alpha, float duration, float delay, const Id* id) {
    if (auto* g = graphic.Get()) engine::DOFade(*g, alpha, duration).SetDelay(delay).SetId(id);
}
} // namespace

void ToggleButtonBehaviour::Awake() {
    baseToggleButton_ = GetComponent<BaseToggleButton>();
}

void ToggleButtonBehaviour::OnEnable() {
    auto* toggle = baseToggleButton_.Get();
    if (!toggle) return;
    KeepWhileEnabled(toggle->onToggleOnEvent.Add([this] { SetOn(kDuration, kDelay); }));
    KeepWhileEnabled(toggle->onToggleOffEvent.Add([this] { SetOff(kDuration, kDelay); }));
}

void ToggleButtonBehaviour::Start() {
    if (auto* toggle = baseToggleButton_.Get()) Initialize(toggle->ToggleState());
}

void ToggleButtonBehaviour::OnDestroy() {
    // Tweens still running could outlive the component they are tagged with, so they are stopped
    // here.
    engine::Tween::Kill(this);
}

void ToggleButtonBehaviour::Initialize(bool toggleState) {
    toggleState_ = toggleState;
    // A slide still running would go on overwriting the values set below.
    engine::Tween::Kill(this);
    const auto& marker = toggleState ? ballOnPosition : ballOffPosition;
    // The marker's local position is copied unchanged, so the markers and the knob need the same
    // parent space to line up.
    if (auto* ball = ballTransform.Get())
        if (auto* m = marker.Get()) ball->setLocalPosition(m->transform().localPosition());
    const float on = toggleState ? 1.0f : 0.0f;
    SetAlpha(onBall, on);
    SetAlpha(onBackground, on);
    SetAlpha(onText, on);
    SetAlpha(offBall, 1 - on);
    SetAlpha(offBackground, 1 - on);
    SetAlpha(offText, 1 - on);
}

void ToggleButtonBehaviour::SetOn(float duration, float delay) {
    Slide(true, duration, delay);
}

void ToggleButtonBehaviour::SetOff(float duration, float delay) {
    Slide(false, duration, delay);
}

void ToggleButtonBehaviour::Slide(bool on, float duration, float delay) {
    const ToggleButtonBehaviour* id = this;
    // A newer change replaces a slide still running.
    engine::Tween::Kill(id);
    const auto& marker = on ? ballOnPosition : ballOffPosition;
    if (auto* ball = ballTransform.Get())
        if (auto* m = marker.Get())
            engine::DOLocalMove(*ball, m->transform().localPosition(), duration)
                .SetDelay(delay)
                .SetEase(engine::Ease::OutCubic)
                .SetId(id);
    // With the default times the fades last 0.13 s against 0.2 s for the knob; counting the 0.05 s
    // delay, the fades end at 0.18 s and the knob arrives at 0.25 s.
    const float fade = duration * 0.65f;
    const float onAlpha = on ? 1.0f : 0.0f;
    Fade(onBackground, onAlpha, fade, delay, id);
    Fade(onBall, onAlpha, fade, delay, id);
    Fade(onText, onAlpha, fade, delay, id);
    Fade(offBackground, 1 - onAlpha, fade, delay, id);
    Fade(offBall, 1 - onAlpha, fade, delay, id);
    Fade(offText, 1 - onAlpha, fade, delay, id);
}

} // namespace ui
