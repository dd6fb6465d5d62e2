/*
 * Builds a hand overlay from a template and runs its life from fade-in to fade-out. PreAppear
 * scales, turns and places the hand, then fades the panel in; the end of that fade starts the
 * subclass's PlayHandAnimation, and a sequence handed to ReplayWhenDone starts it again for the
 * next round. PreDisappear stops the hand first and destroys the overlay once the fade-out
 * completes. The Append helpers add steps to a sequence the subclass creates, which StopHand
 * reaches only if it carries handContainer as its id.
 */
#include "ui/tutorial/BaseHandTutorial.h"

#include "core/di/DiContainer.h"
#include "core/log/Log.h"
#include "core/tasks/Waits.h"
#include "engine/assets/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "foundation/root/ContainerInjection.h"
#include "foundation/utils/CollectionHelpers.h"

namespace ui {

std::shared_ptr<BaseHandTutorial>
BaseHandTutorial::Factory::Create(const HandTutorialTemplate* handTutorialTemplate) {
    if (!handTutorialTemplate || !handTutorialTemplate->builder) return nullptr;
    const auto inject = foundation::InjectFromHook(container_.lock());
    auto& root = engine::World::Current().Instantiate(handTutorialTemplate->builder, nullptr, inject,
                                                      handTutorialTemplate->name);
    auto* tutorial = root.GetComponent<BaseHandTutorial>();
    // The object is already in the world here, so it is destroyed before giving up; otherwise a
    // root nobody uses would stay in the scene.
    if (!tutorial) {
        core::Log::ErrorF("Tutorial template {} made no tutorial", handTutorialTemplate->name);
        engine::Object::Destroy(root);
        return nullptr;
    }
    // shared_from_this joins the ownership the component already has; a new shared_ptr made from
    // the raw pointer would start a second count.
    return std::static_pointer_cast<BaseHandTutorial>(tutorial->shared_from_this());
}

void BaseHandTutorial::InjectFrom(core::DiContainer& container) {
    if (injected_) return;
    // Set before the subclass hook runs, so a repeated or nested call returns at once and the
    // first container wins.
    injected_ = true;
    InjectTutorial(container);
}

engine::Vector2 BaseHandTutorial::AppearPosition() {
    if (appearPositions.empty()) return {};
    if (!appearInOrder) return foundation::GetRandom(appearPositions);
    // The remainder also brings an index left from a longer list back into range: index 4 with 3
    // positions gives 5 % 3 = 2.
    currentPositionIndex = (currentPositionIndex + 1) % static_cast<int>(appearPositions.size());
    return appearPositions[currentPositionIndex];
}

// Overwrites whatever callers set, text and positions included, but leaves currentPositionIndex
// alone. Overrides call this first and then put their own values on top.
void BaseHandTutorial::SetDefaults() {
    repeatType = ui::RepeatType::PingPong;
    duration = 1;
    scale = 1;
    rotation = 0;
    delayBetweenLoops = 0.5f;
    text.clear();
    ease = engine::Ease::InOutSine;
    textOffset = {0, -150};
    appearPositions = {{0, 0}};
    appearInOrder = true;
    UpdateImages();
}

void BaseHandTutorial::UpdateImages() {
    auto* hand = handImage.Get();
    auto* shadow = shadowImage.Get();
    if (!hand || !shadow) return;
    // Native size comes first because the pivot below is a fraction of it.
    hand->SetNativeSize();
    shadow->SetNativeSize();
    if (const auto& sprite = hand->sprite()) {
        const auto size = hand->rectTransform().sizeDelta();
        const auto pivotPixels = sprite->pivotPixels();
        // Turns the pivot from pixels into a fraction: pixel 30 on a hand 120 wide gives 0.25. A
        // zero size falls back to the centre instead of dividing by zero.
        const engine::Vector2 pivot{size.x > 0 ? pivotPixels.x / size.x : 0.5f,
                                    size.y > 0 ? pivotPixels.y / size.y : 0.5f};
        hand->rectTransform().setPivot(pivot);
        shadow->rectTransform().setPivot(pivot);
    }
}

// Settings given before this runs are lost to the defaults, so configure an overlay afterwards.
void BaseHandTutorial::Initialize() {
    BasePanel::Initialize();
    SetDefaults();
}

void BaseHandTutorial::OnSpawn() {
    StopHand();
    SetDefaults();
    UpdateImages();
}

void BaseHandTutorial::OnDespawn() {
    OnSpawn();
}

void BaseHandTutorial::StopHand() {
    if (auto* container = handContainer.Get()) engine::Tween::Kill(container);
}

void BaseHandTutorial::MoveTo(engine::Vector2 position) {
    if (auto* rt = RectTransform()) rt->setAnchoredPosition(position);
}

// Replaying through a new PlayHandAnimation call, not a loop, lets each round read the current
// settings and pick a new position. An endlessly looping sequence never completes and so must not
// rely on this.
void BaseHandTutorial::ReplayWhenDone(const engine::Sequence& sequence) {
    engine::ObjectRef<BaseHandTutorial> self(this);
    sequence.OnComplete([self] {
        if (auto* tutorial = self.Get()) tutorial->PlayHandAnimation(false);
    });
}

void BaseHandTutorial::SetHandAlpha(float hand, float shadow) {
    if (auto* image = handImage.Get()) image->setAlpha(hand);
    if (auto* image = shadowImage.Get()) image->setAlpha(shadow);
}

// An empty text counts as blank too, since the search then finds nothing.
bool BaseHandTutorial::HasBlankText() const {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

void BaseHandTutorial::PreAppear() {
    BasePanel::PreAppear();
    if (auto* container = handContainer.Get()) container->setLocalScale({scale, scale, 1});
    if (auto* image = handImage.Get()) image->transform().setLocalRotationZ(rotation);
    if (auto* image = shadowImage.Get()) image->transform().setLocalRotationZ(rotation);
    MoveTo(AppearPosition());
    if (auto* group = CanvasGroup()) {
        // A fade-out from PreDisappear may still be running on this group; left alive, it would
        // work against the new fade and destroy the overlay at its end.
        engine::Tween::Kill(group);
        engine::ObjectRef<BaseHandTutorial> self(this);
        engine::DOFade(*group, 1.0f, FadeDuration).OnComplete([self] {
            if (auto* tutorial = self.Get()) tutorial->PlayHandAnimation(true);
        });
    } else {
        // Without a canvas group there is no fade to wait for, so the hand starts at once.
        PlayHandAnimation(true);
    }
    if (textArea) {
        if (HasBlankText())
            textArea->gameObject().SetActive(false);
        else
            SetText(text, false);
    }
}

void BaseHandTutorial::PreDisappear() {
    BasePanel::PreDisappear();
    // Stopped before the fade, so the hand keeps its pose while the panel fades out.
    StopHand();
    auto* group = CanvasGroup();
    if (!group) {
        DestroySelf();
        return;
    }
    engine::Tween::Kill(group);
    engine::ObjectRef<BaseHandTutorial> self(this);
    engine::DOFade(*group, 0.0f, FadeDuration).OnComplete([self] {
        auto* tutorial = self.Get();
        if (!tutorial) return;
        tutorial->SetDefaults();
        tutorial->UpdateImages();
        tutorial->DestroySelf();
    });
}

void BaseHandTutorial::OnDestroy() {
    StopHand();
    if (auto* group = CanvasGroup()) engine::Tween::Kill(group);
    BasePanel::OnDestroy();
}

void BaseHandTutorial::SetText(const std::string& targetText, bool withAnimation) {
    const bool blank = targetText.find_first_not_of(" \t\r\n") == std::string::npos;
    if (auto* bubble = textArea.Get()) bubble->gameObject().SetActive(!blank);
    textTask_ = TextRoutine(targetText, withAnimation);
}

// Takes the text by value: the coroutine goes on after the caller returns, when a reference could
// point at a string that is gone.
core::Task<void> BaseHandTutorial::TextRoutine(std::string targetText, bool withAnimation) {
    const auto token = GetCancellationTokenOnDestroy();
    text = targetText;
    auto* label = textLabel.Get();
    if (label) label->setText(targetText);
    if (auto* bubble = textArea.Get()) bubble->rectTransform().setAnchoredPosition(textOffset);
    try {
        // The label gets a frame with its new text before its preferred size is read. If the
        // overlay is destroyed meanwhile, the wait is cancelled and the routine just ends.
        co_await core::Tasks::NextFrame(token);
    } catch (const core::OperationCanceledException&) {
        co_return;
    }
    // Looked up again, since either part may have gone during the wait.
    auto* bubble = textArea.Get();
    label = textLabel.Get();
    if (!bubble || !label) co_return;
    // Leaves 35% more room than the text needs: a 200 x 40 label gives a 270 x 54 bubble.
    bubble->rectTransform().setSizeDelta(
        {label->preferredWidth() * 1.35f, label->preferredHeight() * 1.35f});
    if (auto* fitter = GetComponent<engine::ContentSizeFitter>()) {
        fitter->SetLayoutVertical();
        fitter->SetLayoutHorizontal();
    }
    if (auto* rt = RectTransform()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rt);
    if (withAnimation) {
        const auto current = bubble->transform().localScale();
        engine::DOPunchScale(bubble->transform(), current * 0.1f, 0.1f, 10, 1);
    }
}

// Appends the shrink as a new step and joins the shadow's move to it. With handImageOnly the
// container keeps its scale, so the shadow needs a scale tween of its own beside the hand's.
void BaseHandTutorial::AppendPress(const engine::Sequence& sequence, float pressDuration, bool withEase,
                                   bool handImageOnly) {
    engine::Transform* pressed = nullptr;
    if (handImageOnly) {
        if (auto* image = handImage.Get()) pressed = &image->transform();
    } else if (auto* container = handContainer.Get()) {
        pressed = container;
    }
    if (pressed) {
        // For the container, a scale of 1.5 presses to 1.2, and AppendRelease takes it back to
        // 1.5.
        auto press = engine::DOScale(*pressed, PressedScale * scale, pressDuration);
        if (withEase) press.SetEase(ease);
        sequence.Append(press);
    }
    if (handImageOnly)
        if (auto* shadow = shadowImage.Get())
            sequence.Join(engine::DOScale(shadow->transform(), PressedScale * scale, pressDuration));
    // Takes PressDuration whatever pressDuration is: in a 0.3 s press the shadow arrives after
    // 0.25 s.
    if (auto* shadow = shadowImage.Get())
        sequence.Join(engine::DOAnchorPos(shadow->rectTransform(), ShadowPressed, PressDuration));
}

void BaseHandTutorial::AppendRelease(const engine::Sequence& sequence, float releaseDuration, bool withEase,
                                     bool handImageOnly) {
    engine::Transform* released = nullptr;
    if (handImageOnly) {
        if (auto* image = handImage.Get()) released = &image->transform();
    } else if (auto* container = handContainer.Get()) {
        released = container;
    }
    if (released) {
        auto release = engine::DOScale(*released, handImageOnly ? 1.0f : scale, releaseDuration);
        if (withEase) release.SetEase(ease);
        sequence.Append(release);
    }
    if (handImageOnly)
        if (auto* shadow = shadowImage.Get()) sequence.Join(engine::DOScale(shadow->transform(), 1.0f, releaseDuration));
    if (auto* shadow = shadowImage.Get())
        sequence.Join(engine::DOAnchorPos(shadow->rectTransform(), ShadowRest, PressDuration));
}

// The shadow's fade is joined to the hand's so both change together. The alphas are absolute: 1
// and ShadowAlpha show the hand, 0 and 0 hide it.
void BaseHandTutorial::AppendFade(const engine::Sequence& sequence, float hand, float shadow) {
    if (auto* image = handImage.Get()) sequence.Append(engine::DOFade(*image, hand, FadeDuration));
    if (auto* image = shadowImage.Get()) sequence.Join(engine::DOFade(*image, shadow, FadeDuration));
}

} // namespace ui
