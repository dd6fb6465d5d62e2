#include "ui/popups/TransitionPopupGamePlay.h"

#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/RectTransform.h"

namespace ui {

void TransitionPopupGamePlay::PreAppear() {
    // In place of the base popup's: no appear sound.
    BasePanel::PreAppear();
    transform().SetAsLastSibling();
    if (auto* rt = logo.Get())
        engine::DOScale(*rt, 0.74f, 0.7f)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetId(engine::TweenId(this));
}

void TransitionPopupGamePlay::PostDisappear() {
    transform().SetAsLastSibling();
    // Back to its starting scale, then stopped.
    engine::Tween::Restart(engine::TweenId(this));
    engine::Tween::Kill(engine::TweenId(this));
    BasePopup::PostDisappear();
}

} // namespace ui
