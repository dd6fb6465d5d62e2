/*
 * Caches an extension's panel and parts once, then runs each transition as one sequence whose
 * closing callback sets the end state. The component's instance id ties it together: killing by
 * that id lets a new transition replace a running one.
 */
#include "ui/panels/BasePanelExtension.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace ui {

void BasePanelExtension::Initialize(IPanel* iPanel) {
    // Later calls return here, even with a different panel. The flag is set before OnInitialized,
    // so a nested call returns too.
    if (isInitialized_) return;
    panel_ = iPanel ? iPanel : GetComponentInParent<IPanel>(true);
    canvasGroup_ = GetComponent<engine::CanvasGroup>();
    rectTransform_ = GetComponent<engine::RectTransform>();
    isInitialized_ = true;
    OnInitialized();
}

void BasePanelExtension::KillTweens() const {
    engine::Tween::Kill(InstanceID());
}

void BasePanelExtension::RunTransition(bool appearing, float delay, float duration, engine::Ease ease,
                                       const std::function<engine::Tween(float)>& makeTween,
                                       bool easeOnSequence) {
    KillTweens();
    SetState(appearing ? ui::UIState::IsAppearing : ui::UIState::IsDisappearing);
    const int id = InstanceID();
    auto sequence = engine::Sequence::Create().SetId(id).SetDelay(delay);
    engine::Tween tween = makeTween(duration);
    if (!easeOnSequence) tween.SetId(id).SetEase(ease);
    sequence.Append(tween);
    if (easeOnSequence) sequence.SetEase(ease);
    // The callback holds an object reference instead of this, so if the extension is gone when the
    // sequence ends, no state is written.
    engine::ObjectRef<BasePanelExtension> self(this);
    const ui::UIState end = appearing ? ui::UIState::IsVisible : ui::UIState::IsInvisible;
    sequence.AppendCallback([self, end] {
        if (auto* extension = self.Get()) extension->SetState(end);
    });
}

} // namespace ui
