#pragma once
// The base of the panel extensions. Each extension runs at most one sequence: a transition first kills
// the tweens carrying its instance id (leaving the property where it is) and then tweens towards the
// new target; the last step of the sequence reports IsVisible or IsInvisible. A killed sequence never
// reports.
#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/tween/Ease.h"
#include "ui/panels/IPanel.h"
#include "ui/panels/IPanelExtension.h"

namespace engine {
class Tween;
}

namespace ui {

class BasePanelExtension : public engine::Component, public IPanelExtension {
public:
    IPanel* Panel() const override { return panel_; }
    engine::CanvasGroup* CanvasGroup() const override { return canvasGroup_.Get(); }
    engine::RectTransform* RectTransform() const override { return rectTransform_.Get(); }
    int InstanceID() const override { return GetInstanceID(); }
    bool IsInitialized() const override { return isInitialized_; }
    ui::UIState UIState() const override { return uiState_; }

    float AppearDelay() const override { return appearDelay_; }
    virtual void SetAppearDelay(float value) { appearDelay_ = value; }
    float DisappearDelay() const override { return disappearDelay_; }
    virtual void SetDisappearDelay(float value) { disappearDelay_ = value; }
    float AppearDuration() const override { return appearDuration_; }
    virtual void SetAppearDuration(float value) { appearDuration_ = value; }
    float DisappearDuration() const override { return disappearDuration_; }
    virtual void SetDisappearDuration(float value) { disappearDuration_ = value; }

    void Initialize(IPanel* iPanel) override;

protected:
    // Extension-specific set-up, once, after the panel and the parts are known.
    virtual void OnInitialized() {}

    void SetState(ui::UIState state) { uiState_ = state; }
    // Kill, state, then one sequence (id: the instance id) of the property tween and the closing
    // report. With `easeOnSequence` the ease shapes the whole sequence instead of the tween, which then
    // carries no id of its own.
    void RunTransition(bool appearing, float delay, float duration, engine::Ease ease,
                       const std::function<engine::Tween(float duration)>& makeTween, bool easeOnSequence);
    void KillTweens() const;

private:
    IPanel* panel_ = nullptr;
    engine::ObjectRef<engine::CanvasGroup> canvasGroup_;
    engine::ObjectRef<engine::RectTransform> rectTransform_;
    bool isInitialized_ = false;
    ui::UIState uiState_ = ui::UIState::IsInvisible;
    float appearDelay_ = 0;
    float disappearDelay_ = 0;
    float appearDuration_ = 0;
    float disappearDuration_ = 0;
};

} // namespace ui
