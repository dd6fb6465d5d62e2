/*
 * Tints a row's marker and runs the popup's peek. A press only sets a flag; Update then adds up
 * frame time and hides the popup once the delay has passed, and lifting the finger undoes it.
 */
#include "board/BoardMarkers.h"

#include "engine/loop/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/sprites/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"

namespace board {

void RowBullet::SetActive(bool isActive) {
    if (auto* sprite = GetComponent<engine::SpriteRenderer>())
        sprite->setColor(isActive ? kActiveColor : kInactiveColor);
}

void SecondChanceBoardViewHandler::OnPointerDown(engine::input::PointerEventData&) {
    down_ = true;
}

void SecondChanceBoardViewHandler::OnPointerUp(engine::input::PointerEventData&) {
    down_ = false;
    engine::Tween::Play(engine::TweenId(tweenId));
    if (auto* group = canvasGroup.Get()) group->setAlpha(1);
    // Reset on release, so the next press counts its delay from zero.
    timer_ = 0;
    peeking_ = false;
}

void SecondChanceBoardViewHandler::Update() {
    if (!down_) return;
    timer_ += static_cast<float>(gameObject().world().loop().clock().deltaTime());
    // Exactly the delay is not yet enough; beyond it, the pause and the zero alpha are applied
    // again each frame until release.
    if (timer_ <= kPeekDelay) return;
    engine::Tween::Pause(engine::TweenId(tweenId));
    if (auto* group = canvasGroup.Get()) group->setAlpha(0);
    peeking_ = true;
}

} // namespace board
