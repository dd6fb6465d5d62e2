#pragma once
// The base of every screen element that comes and goes (menus, popups, feedbacks, the loading panel,
// tutorial overlays). A panel runs at most one transition at a time: Appear and Disappear return at
// once and run on the frame loop; a newer request or the panel's destruction cancels the running one,
// which then skips its remaining steps (so PostAppear / PostDisappear do not run for it).
//
// The panel only orders things: it switches its object on and off, blocks touches, calls the hooks,
// starts the same transition on its child panels and its extensions, and publishes its state. The
// motion belongs to the extensions; a panel without any turns visible at the first frame poll.
#include <functional>
#include <vector>

#include "core/reactive/ReactiveProperty.h"
#include "core/tasks/Cancellation.h"
#include "core/tasks/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "ui/panels/BasePanelExtension.h"
#include "ui/panels/IPanel.h"
#include "ui/panels/UIState.h"

namespace ui {

class BasePanel : public engine::Component, public virtual IPanel {
public:
    using IPanel::Appear;
    using IPanel::Disappear;
    using OptionalFloat = IPanel::OptionalFloat;

    // Scene settings.
    std::vector<engine::ObjectRef<BasePanel>> panels;              // child panels
    std::vector<engine::ObjectRef<BasePanelExtension>> extensions; // extensions on other objects
    bool centerOnCamera = false;

    ~BasePanel() override;

    bool IsInitialized() const override { return isInitialized_; }
    engine::Canvas* Canvas() const override { return canvas_.Get(); }
    engine::CanvasGroup* CanvasGroup() const override { return canvasGroup_.Get(); }
    engine::RectTransform* RectTransform() const override { return rectTransform_.Get(); }
    std::vector<IPanel*> Panels() const override;
    std::vector<IPanelExtension*> Extensions() const override;

    ui::UIState UIState() const override { return uiState_; }
    void SetUIState(ui::UIState state) override;
    const core::IReadOnlyReactiveProperty<ui::UIState>& OnUIStateChanged() const override {
        return onUIStateChanged_;
    }

    void Appear(OptionalFloat delay, OptionalFloat duration) final;
    void Disappear(OptionalFloat delay, OptionalFloat duration) final;

    void SetActive(bool isActive) override;
    virtual void SetCanvasState(bool isEnabled);
    void SetInteractable(bool isInteractable) override;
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
    // Cancels the running transition. Subclasses that extend it call the base first.
    void OnDestroy() override;

    void CancelCurrentSequence();
    // Destroys the panel's object at the end of the frame; a running disappear then leaves it on.
    void DestroySelf();
    // Waits the seconds of scaled game time, then runs the callback (when there is one); dropped
    // without the callback when the panel's object is destroyed first.
    core::Task<void> WaitUntilAsync(float durationInSeconds, std::function<void()> callBack);

private:
    void InitializeOnce();
    bool ExtensionsReport(ui::UIState state) const;
    static core::Task<void> AppearAsync(engine::ObjectRef<BasePanel> self, OptionalFloat delay,
                                        OptionalFloat duration, core::CancellationToken token);
    static core::Task<void> DisappearAsync(engine::ObjectRef<BasePanel> self, OptionalFloat delay,
                                           OptionalFloat duration, core::CancellationToken token);

    bool isInitialized_ = false;
    engine::ObjectRef<engine::Canvas> canvas_;
    engine::ObjectRef<engine::CanvasGroup> canvasGroup_;
    engine::ObjectRef<engine::RectTransform> rectTransform_;
    std::vector<engine::ObjectRef<BasePanel>> panelList_;
    std::vector<engine::ObjectRef<BasePanelExtension>> extensionList_;
    ui::UIState uiState_ = ui::UIState::IsInvisible;
    core::ReactivePropertyAlways<ui::UIState> onUIStateChanged_{ui::UIState::IsInvisible};
    core::CancellationTokenSource cts_;
    bool destroyRequested_ = false;
};

} // namespace ui
