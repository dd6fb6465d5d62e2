#pragma once
// The base of every screen element that comes and goes (menus, popups, feedbacks, the loading panel).
// A panel runs at most one transition at a time: Appear and Disappear return at once and run on the
// frame loop; a newer request or the panel's destruction cancels the running one. The state becomes
// IsAppearing / IsDisappearing at once and IsVisible / IsInvisible when the transition ends, never
// within the call that started it.
//
// The motion is a fade of the CanvasGroup on the panel's own object (none without a group). A delay or
// duration given to Appear/Disappear overrides the panel's own and is passed on to child panels.
#include <optional>
#include <vector>

#include "core/events/Event.h"
#include "core/tasks/Cancellation.h"
#include "core/tasks/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/tween/Tween.h"
#include "ui/panels/UIState.h"

namespace engine {
class Canvas;
class CanvasGroup;
class RectTransform;
} // namespace engine

namespace ui {

class BasePanel : public engine::Component {
public:
    using OptionalFloat = std::optional<float>;

    // Scene settings.
    std::vector<engine::ObjectRef<BasePanel>> panels; // child panels, given the same transitions
    bool centerOnCamera = false;
    float appearDelay = 0;
    float disappearDelay = 0;
    float appearDuration = 0.25f;
    float disappearDuration = 0.25f;
    engine::Ease appearEase = engine::Ease::Linear;
    engine::Ease disappearEase = engine::Ease::Linear;

    ~BasePanel() override;

    bool IsInitialized() const { return isInitialized_; }
    engine::Canvas* Canvas() const { return canvas_.Get(); }
    engine::CanvasGroup* CanvasGroup() const { return canvasGroup_.Get(); }
    engine::RectTransform* RectTransform() const { return rectTransform_.Get(); }

    ui::UIState UIState() const { return uiState_; }
    // Stores the state and tells OnUIStateChanged, also when it is unchanged.
    void SetUIState(ui::UIState state);
    core::Event<ui::UIState> OnUIStateChanged;

    void Appear() { Appear(std::nullopt, std::nullopt); }
    void Appear(float duration) { Appear(std::nullopt, duration); }
    void AppearDelayed(float delay) { Appear(delay, std::nullopt); }
    void Appear(OptionalFloat delay, OptionalFloat duration);
    void Disappear() { Disappear(std::nullopt, std::nullopt); }
    void Disappear(float duration) { Disappear(std::nullopt, duration); }
    void DisappearDelayed(float delay) { Disappear(delay, std::nullopt); }
    void Disappear(OptionalFloat delay, OptionalFloat duration);

    virtual void SetActive(bool isActive);
    virtual void SetCanvasState(bool isEnabled);
    virtual void SetInteractable(bool isInteractable);
    virtual void SetBlocksRaycasts(bool blocksRaycasts);

protected:
    // One-time hook at the end of the panel's initialization.
    virtual void Initialize() {}
    virtual void PreAppear() {}
    virtual core::Task<void> AppearProgressAsync(core::CancellationToken token);
    virtual void PostAppear() {}
    virtual void PreDisappear() {}
    virtual core::Task<void> DisappearProgressAsync(core::CancellationToken token);
    virtual void PostDisappear() {}

    void Awake() override;
    void OnDestroy() override;

    void CancelCurrentSequence();
    // Waits the seconds of scaled game time, then runs the callback; dropped when the panel goes.
    core::Task<void> WaitUntilAsync(float durationInSeconds, std::function<void()> callBack);

private:
    void InitializeOnce();
    static core::Task<void> AppearAsync(engine::ObjectRef<BasePanel> self, OptionalFloat delay,
                                        OptionalFloat duration, core::CancellationToken token);
    static core::Task<void> DisappearAsync(engine::ObjectRef<BasePanel> self, OptionalFloat delay,
                                           OptionalFloat duration, core::CancellationToken token);
    // Starts the fade towards `alpha`; false when there is nothing to animate.
    void StartFade(float alpha, float delay, float duration, engine::Ease ease);
    bool FadeDone() const { return fadeDone_; }

    bool isInitialized_ = false;
    engine::ObjectRef<engine::Canvas> canvas_;
    engine::ObjectRef<engine::CanvasGroup> canvasGroup_;
    engine::ObjectRef<engine::RectTransform> rectTransform_;
    ui::UIState uiState_ = ui::UIState::IsInvisible;
    core::CancellationTokenSource cts_;
    engine::Tween fade_;
    bool fadeDone_ = true;
};

} // namespace ui
