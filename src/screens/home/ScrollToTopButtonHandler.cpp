/*
 * Fades the button's canvas group and switches its raycast blocking along with it. The public
 * calls come down to Appear and Disappear, which keep the visible flag and return early when
 * nothing would change, unless forced.
 */
#include "screens/home/ScrollToTopButtonHandler.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"

namespace screens {

engine::CanvasGroup* ScrollToTopButtonHandler::CanvasGroup() {
    // The lookup runs once even when it finds nothing, so a canvas group added later is not picked
    // up.
    if (!canvasGroupLookedUp_) {
        canvasGroupLookedUp_ = true;
        _canvasGroup = GetComponent<engine::CanvasGroup>();
    }
    return _canvasGroup.Get();
}

void ScrollToTopButtonHandler::FadeTo(float alpha) {
    auto* group = CanvasGroup();
    if (!group) return;
    // Fades share the group's id; stopping the running one keeps two from pulling the alpha in
    // different directions.
    engine::Tween::Kill(engine::TweenId(group));
    // Hidden, it lets taps and drags through to the rows under it.
    group->setBlocksRaycasts(alpha > 0);
    engine::DOFade(*group, alpha, kFadeSeconds).SetId(engine::TweenId(group));
}

void ScrollToTopButtonHandler::Initialize() {
    // The flag starts false, so only a forced call gets past the early return and hides a group
    // the layout left opaque.
    Disappear(true);
    Disappear(false);
}

void ScrollToTopButtonHandler::UpdateVisibility() { Disappear(false); }

// Wherever the list stands, the button does not come back.
void ScrollToTopButtonHandler::OnScroll(engine::Vector2) { Disappear(false); }

void ScrollToTopButtonHandler::Appear(bool force) {
    if (_isVisible && !force) return;
    _isVisible = true;
    FadeTo(1);
}

void ScrollToTopButtonHandler::Disappear(bool force) {
    if (!_isVisible && !force) return;
    _isVisible = false;
    FadeTo(0);
}

void ScrollToTopButtonHandler::OnPointerClick(engine::input::PointerEventData&) {}

} // namespace screens
