/*
 * Gives the hand overlays their motions: a slide, a clip-driven path, a tap, and a tap with a
 * hold. Each PlayHandAnimation first stops what is running and restores the container's scale, so
 * it can be called again at any point of a round. The tweened ones then build a sequence tagged
 * with handContainer, which is what lets StopHand find it. Most rounds end in ReplayWhenDone,
 * while the ping-pong slide loops inside its own sequence and the clip-driven hand leaves
 * repeating to its clip.
 */
#include "ui/tutorial/HandTutorials.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/utils/CollectionHelpers.h"

namespace ui {

namespace {
engine::Vector2 OverlayPosition(BaseHandTutorial& tutorial) {
    auto* rt = tutorial.RectTransform();
    return rt ? rt->anchoredPosition() : engine::Vector2{};
}
} // namespace

void SlideHandTutorial::SetDefaults() {
    // The base goes first; called last, it would overwrite the values below.
    BaseHandTutorial::SetDefaults();
    repeatType = ui::RepeatType::PingPong;
    duration = 0.5f;
    scale = 1;
    rotation = 0;
    delayBetweenLoops = 0.5f;
    HasTapAnimation = true;
    ease = engine::Ease::InOutSine;
    To = {200, 0};
}

void SlideHandTutorial::PlayHandAnimation(bool) {
    StopHand();
    auto* container = handContainer.Get();
    if (!container) return;
    container->setLocalScale({scale, scale, 1});
    container->setAnchoredPosition({0, 0});
    const auto overlay = OverlayPosition(*this);
    // Puts the bubble halfway along the slide: with To.x 200, the overlay at x 50 and no x offset,
    // it sits at 75.
    if (auto* bubble = textArea.Get())
        bubble->rectTransform().setAnchoredPosition({(To.x - overlay.x) / 2 + textOffset.x, textOffset.y});
    if (auto* shadow = shadowImage.Get()) shadow->rectTransform().setAnchoredPosition(ShadowRest);

    auto sequence = engine::Sequence::Create().SetId(engine::TweenId(container));
    // To is in the overlay's parent space, but the container moves relative to the overlay. With
    // the overlay at (50, 20), a To of (200, 0) becomes (150, -20).
    const engine::Vector2 slideTo = To - overlay;
    if (repeatType == ui::RepeatType::PingPong) {
        SetHandAlpha(1, ShadowAlpha);
        if (HasTapAnimation) AppendPress(sequence, PressDuration, true);
        sequence.Append(engine::DOAnchorPos(*container, slideTo, duration).SetEase(ease));
        if (HasTapAnimation) AppendRelease(sequence, PressDuration, true);
        // Yoyo runs the steps backwards on the way home, so the release turns into a press and the
        // press into a release. The loop has no end, hence no ReplayWhenDone here.
        sequence.SetLoops(-1, engine::LoopType::Yoyo);
        return;
    }
    // One round with the defaults takes 0.15 fade + 0.25 press + 0.5 slide + 0.2 rest + 0.15 fade
    // = 1.25 s. No release is appended: the next round resets scale, position and shadow at its
    // start, while the hand is invisible.
    AppendFade(sequence, 1, ShadowAlpha);
    if (HasTapAnimation) AppendPress(sequence, PressDuration, false);
    sequence.Append(engine::DOAnchorPos(*container, slideTo, duration).SetEase(ease));
    sequence.AppendInterval(0.2f);
    AppendFade(sequence, 0, 0);
    ReplayWhenDone(sequence);
}

void EightSlideHandTutorial::SetDefaults() {
    BaseHandTutorial::SetDefaults();
    duration = 1.5f;
    scale = 1;
    rotation = 0;
    delayBetweenLoops = 0.5f;
    textOffset = {0, -250};
}

engine::AnimationPlayer* EightSlideHandTutorial::Player() {
    // Looked up on first use and kept; if the kept player goes away, the next call searches again.
    if (!player_) player_ = GetComponentInChildren<engine::AnimationPlayer>(true);
    return player_.Get();
}

void EightSlideHandTutorial::PlayHandAnimation(bool) {
    StopHand();
    if (auto* container = handContainer.Get()) container->setLocalScale({scale, scale, 1});
    SetHandAlpha(1, ShadowAlpha);
    MoveTo(AppearPosition());
    auto* player = Player();
    if (!player || !player->clip()) return;
    const std::string name = player->clip()->name();
    player->Stop();
    player->Play(name);
    // The speed is the inverse of duration, so a clip one second long lasts duration seconds: 1.5
    // gives a speed of about 0.67. Zero or less plays at normal speed instead of dividing by zero.
    if (auto* state = player->GetState(name)) state->setSpeed(duration > 0 ? 1 / duration : 1);
}

void TapHandTutorial::SetDefaults() {
    BaseHandTutorial::SetDefaults();
    repeatType = ui::RepeatType::PingPong;
    ease = engine::Ease::InOutSine;
    duration = 0.3f;
    scale = 1;
    rotation = 0;
    delayBetweenLoops = 0.3f;
}

// The first round taps where PreAppear placed the overlay; later rounds begin with the trip to the
// next position.
void TapHandTutorial::PlayHandAnimation(bool isFirst) {
    StopHand();
    auto* container = handContainer.Get();
    if (!container) return;
    container->setLocalScale({scale, scale, 1});
    const auto next = AppearPosition();

    auto sequence = engine::Sequence::Create().SetId(engine::TweenId(container));
    // Between taps the overlay travels to its next place.
    if (!isFirst)
        if (auto* rt = RectTransform()) sequence.Append(engine::DOAnchorPos(*rt, next, delayBetweenLoops));
    if (repeatType == ui::RepeatType::PingPong) {
        SetHandAlpha(1, ShadowAlpha);
        AppendPress(sequence, duration, true);
        AppendRelease(sequence, duration, true);
    } else {
        // The round ends faded out, so on a replay the trip above happens unseen and the hand
        // shows up again at its new place.
        AppendFade(sequence, 1, ShadowAlpha);
        AppendPress(sequence, duration, true);
        AppendRelease(sequence, duration, true);
        AppendFade(sequence, 0, 0);
    }
    ReplayWhenDone(sequence);
}

void TapAndHoldHandTutorial::SetDefaults() {
    BaseHandTutorial::SetDefaults();
    repeatType = ui::RepeatType::PingPong;
    duration = 2;
    scale = 1;
    rotation = 0;
    delayBetweenLoops = 0.5f;
}

void TapAndHoldHandTutorial::PlayHandAnimation(bool isFirst) {
    // StopHand covers only tweens tagged with handContainer, so those on the hand image and the
    // circle are killed separately.
    if (auto* image = handImage.Get()) engine::Tween::Kill(&image->transform());
    if (auto* circle = circleImage.Get()) engine::Tween::Kill(&circle->rectTransform());
    StopHand();
    auto* container = handContainer.Get();
    if (!container) return;
    container->setLocalScale({scale, scale, 1});
    if (auto* circle = circleImage.Get()) circle->rectTransform().setSizeDelta({0, 0});
    // Always at random, whatever appearInOrder says.
    const auto next = foundation::GetRandom(appearPositions);

    auto sequence = engine::Sequence::Create().SetId(engine::TweenId(container));
    if (!isFirst)
        if (auto* rt = RectTransform()) sequence.Append(engine::DOAnchorPos(*rt, next, delayBetweenLoops));
    const bool pingPong = repeatType == ui::RepeatType::PingPong;
    // The circle's growth time depends on the repeat type, not on duration, which sets the length
    // of the shake.
    const float circleTime = pingPong ? 4.0f : 2.0f;
    if (pingPong)
        SetHandAlpha(1, ShadowAlpha);
    else
        AppendFade(sequence, 1, ShadowAlpha);
    // The hold: press, a shake while the circle grows, release.
    AppendPress(sequence, PressDuration, false, true);
    // The shake turns the container, while press and release scale just the hand image and its
    // shadow, so the two effects do not compete for one transform.
    sequence.Append(engine::DOShakeRotation(*container, duration, 30, 4, 90, true));
    if (auto* circle = circleImage.Get())
        sequence.Join(engine::DOSizeDelta(circle->rectTransform(), CircleSize, circleTime).SetEase(engine::Ease::OutQuad));
    AppendRelease(sequence, PressDuration, false, true);
    // Joined to the release, so the circle shrinks away as the hand lifts.
    if (auto* circle = circleImage.Get())
        sequence.Join(engine::DOSizeDelta(circle->rectTransform(), engine::Vector2{0, 0}, PressDuration));
    if (!pingPong) AppendFade(sequence, 0, 0);
    ReplayWhenDone(sequence);
}

} // namespace ui
