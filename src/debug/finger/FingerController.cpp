/*
 * Places a hand picture and its shadow at the pointer and plays press and release tweens on them.
 * The setters store a value through the save service and then run ApplySettings, which resets the
 * resting look, while Update reads the saved flags each frame to choose between the always-shown
 * and the press-only behaviour. Awake registers the instance in a slot of the process context,
 * which Instance reads and OnDestroy empties. The tween sequences carry an id made from this
 * object, so a new animation, a changed setting, disabling or destruction can end the one still
 * running.
 */
#include "debug/finger/FingerController.h"

#include <algorithm>

#include "core/context/ProcessContext.h"
#include "core/log/Log.h"
#include "engine/app/Screen.h"
#include "engine/assets/Sprite.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/ObjectRef.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/save/SaveService.h"

namespace debug {

namespace {

// Kept in the process context instead of a static variable, so the registered overlay belongs to
// one context.
struct FingerOwner {
    engine::ObjectRef<FingerController> owner;
};

engine::ObjectRef<FingerController>& Owner() {
    return core::ProcessContext::Current().Get<FingerOwner>().owner;
}

constexpr float kShadowAlpha = 0.25f;
constexpr float kPressedScale = 0.9f;

} // namespace

// Owner reads the current context, so its presence is checked first; without a context the answer
// is null.
FingerController* FingerController::Instance() {
    return core::ProcessContext::HasCurrent() ? Owner().Get() : nullptr;
}

void FingerController::Construct(std::shared_ptr<foundation::SaveService> saveService) {
    saveService_ = std::move(saveService);
}

void FingerController::Awake() {
    auto& owner = Owner();
    // A later instance leaves the slot with the first one and destroys its own object; removed_
    // makes Start do nothing if it still runs on the rejected instance.
    if (owner.Get() && owner.Get() != this) {
        removed_ = true;
        engine::Object::Destroy(gameObject());
        return;
    }
    owner = engine::ObjectRef<FingerController>(this);
}

template <typename T> T FingerController::Read(const char* suffix, T fallback) const {
    if (!saveService_) return fallback;
    return saveService_->Get<T>(std::string(SaveKeyPrefix) + suffix, fallback);
}

// ApplySettings runs even without a save service; the value is then dropped and the getters go on
// returning their fallbacks.
template <typename T> void FingerController::Write(const char* suffix, T value) {
    if (saveService_) saveService_->Set<T>(std::string(SaveKeyPrefix) + suffix, value);
    ApplySettings();
}

// The remainder of a negative number is negative in C++, so count is added before a second
// remainder: with 3 sprites, -1 gives -1, then 2, and index 3 gives 0. With no sprites the index
// comes back unchanged, which avoids dividing by zero.
int FingerController::Wrap(int index) const {
    const int count = static_cast<int>(handSprites.size());
    if (count == 0) return index;
    return ((index % count) + count) % count;
}

float FingerController::Scale() const { return Read<float>(".Scale", 1.0f); }
void FingerController::SetScale(float value) { Write<float>(".Scale", value); }
float FingerController::Rotation() const { return Read<float>(".Rotation", 0.0f); }
void FingerController::SetRotation(float degrees) { Write<float>(".Rotation", degrees); }
bool FingerController::IsActive() const { return Read<bool>(".IsActive", false); }
void FingerController::SetIsActive(bool value) { Write<bool>(".IsActive", value); }
bool FingerController::IsAlwaysActive() const { return Read<bool>(".IsAlwaysActive", false); }
void FingerController::SetIsAlwaysActive(bool value) { Write<bool>(".IsAlwaysActive", value); }
// Wrapped on reading as well as on writing, because the saved number may not fit the present
// sprite list: with two sprites, a stored 5 reads as 1.
int FingerController::ImageIndex() const { return Wrap(Read<std::int32_t>(".ImageIndex", 0)); }
void FingerController::SetImageIndex(int value) { Write<std::int32_t>(".ImageIndex", Wrap(value)); }

void FingerController::ApplySettings() {
    if (auto* canvas = GetComponent<engine::Canvas>()) canvas->setEnabled(IsActive());
    // Running tweens end before the alphas and scales are set, or they would overwrite these
    // values on later frames.
    StopTweens();
    if (!handImage || !shadowImage) return;
    const bool shown = IsActive() && IsAlwaysActive();
    handImage->setAlpha(shown ? 1.0f : 0.0f);
    shadowImage->setAlpha(shown ? kShadowAlpha : 0.0f);
    const float scale = Scale();
    for (engine::Image* image : {handImage, shadowImage}) {
        // Without sprites the images keep their current picture, but scale and rotation are still
        // applied below.
        if (!handSprites.empty()) {
            const auto& sprite = handSprites[ImageIndex()];
            image->setSprite(sprite);
            image->SetNativeSize();
            // The sprite's own pivot becomes the rect's pivot, so that point of the picture sits
            // on the pointer and stays put while the image scales or turns.
            image->rectTransform().setPivot(sprite->pivot());
        }
        image->transform().setLocalScale({scale, scale, scale});
        image->transform().setLocalRotationZ(Rotation());
    }
}

void FingerController::Start() {
    if (removed_) return;
    ApplySettings();
    if (IsActive() && IsAlwaysActive()) Animate({.fromFullScale = true, .fadeIn = true, .pressed = true});
}

void FingerController::StopTweens() {
    engine::Tween::Kill(engine::TweenId(this));
}

// Append starts a step after the previous one and Join runs alongside it, so hand and shadow move
// together: fade in for 0.15 s, scale for 0.2 s, fade out for 0.15 s, with the fades optional. The
// pressed size is relative to the saved scale: at 2.0 a press goes to 1.8 and a release back to
// 2.0.
void FingerController::Animate(const Animation& animation) {
    StopTweens();
    if (!handImage || !shadowImage) return;
    const float scale = Scale();
    if (animation.fromFullScale) handImage->transform().setLocalScale({scale, scale, scale});
    auto sequence = engine::Sequence::Create();
    if (animation.fadeIn)
        sequence.Append(engine::DOFade(*handImage, 1.0f, 0.15f)).Join(engine::DOFade(*shadowImage, kShadowAlpha, 0.15f));
    const float to = animation.pressed ? kPressedScale * scale : scale;
    sequence.Append(engine::DOScale(handImage->transform(), to, 0.2f))
        .Join(engine::DOScale(shadowImage->transform(), to, 0.2f));
    if (animation.fadeOut)
        sequence.Append(engine::DOFade(*handImage, 0.0f, 0.15f)).Join(engine::DOFade(*shadowImage, 0.0f, 0.15f));
    // StopTweens finds the sequence by this id; without it, an old animation would keep running
    // against the next one.
    sequence.SetId(engine::TweenId(this));
}

void FingerController::Update() {
    using engine::input::Input;
    if (!IsActive()) return;
    if (IsAlwaysActive()) {
        if (Input::GetMouseButtonDown(0)) Animate({.fromFullScale = true, .pressed = true});
        // With all flags false, only the scaling back to full size remains, so the hand stays
        // visible.
        if (Input::GetMouseButtonUp(0)) Animate({});
        Follow();
        return;
    }
    if (Input::GetMouseButtonDown(0)) Animate({.fromFullScale = true, .fadeIn = true, .pressed = true});
    if (Input::GetMouseButtonUp(0)) Animate({.fadeOut = true});
    // Following stops with the release, so the hand fades out where it was last placed.
    if (Input::GetMouseButton(0)) Follow();
}

// Turns the pointer into a fraction of the screen and interpolates between the two corner
// transforms: x = 480 on a 1920 wide screen is 0.25, which lies at -4 between corners at -8 and 8.
// Pointers outside the screen are clamped to its edge, and a zero screen size is divided as 1.
void FingerController::Follow() {
    if (!handImage || !screenPosBottomLeft || !screenPosTopRight) return;
    const engine::Vector2 pointer = engine::input::Input::mousePosition();
    const engine::Vector3 low = screenPosBottomLeft->position();
    const engine::Vector3 high = screenPosTopRight->position();
    const float x = std::clamp(pointer.x / std::max(1, engine::Screen::width()), 0.0f, 1.0f);
    const float y = std::clamp(pointer.y / std::max(1, engine::Screen::height()), 0.0f, 1.0f);
    const engine::Vector3 at{low.x + (high.x - low.x) * x, low.y + (high.y - low.y) * y, 0};
    handImage->transform().setPosition(at);
    if (shadowImage) {
        shadowImage->transform().setPosition(at);
        const engine::Vector2 size = handImage->rectTransform().rect().size();
        const float scale = Scale();
        auto local = shadowImage->transform().localPosition();
        // The shadow is shifted by 4.5% of the scaled hand size, 4.32 units for a 96 unit hand at
        // scale 1. Its position was just set to the hand's, so the shift does not add up over
        // frames.
        local.x -= 0.045f * scale * size.x;
        local.y -= 0.045f * scale * size.y;
        shadowImage->transform().setLocalPosition(local);
    }
}

void FingerController::OnDisable() {
    StopTweens();
}

void FingerController::OnDestroy() {
    StopTweens();
    // The slot is emptied only by the instance it points to, so a rejected second overlay does not
    // unregister the first.
    if (core::ProcessContext::HasCurrent() && Owner().Get() == this) Owner() = {};
}

} // namespace debug
