/*
 * Runs a panel's appear and disappear as cancellable coroutines. Each one switches the state,
 * passes the call on to child panels and extensions, awaits the panel's own progress step, then
 * polls the extensions until they report the final state. Appear and Disappear share one
 * cancellation source, so starting either stops the sequence before it. Subclasses hook in through
 * the Pre, Progress and Post methods, and initialization runs once, from Awake or the first
 * appear.
 */
#include "ui/panels/BasePanel.h"

#include "core/log/Log.h"
#include "core/tasks/DelayThen.h"
#include "core/tasks/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace ui {

const char* ToString(UIState state) {
    switch (state) {
    case UIState::IsAppearing:
        return "IsAppearing";
    case UIState::IsVisible:
        return "IsVisible";
    case UIState::IsDisappearing:
        return "IsDisappearing";
    case UIState::IsInvisible:
        return "IsInvisible";
    }
    return "?";
}

BasePanel::~BasePanel() {
    CancelCurrentSequence();
}

std::vector<IPanel*> BasePanel::Panels() const {
    std::vector<IPanel*> out;
    for (const auto& child : panelList_)
        if (auto* panel = child.Get()) out.push_back(panel);
    return out;
}

std::vector<IPanelExtension*> BasePanel::Extensions() const {
    std::vector<IPanelExtension*> out;
    for (const auto& extension : extensionList_)
        if (auto* e = extension.Get()) out.push_back(e);
    return out;
}

void BasePanel::SetUIState(ui::UIState state) {
    // The field is set before the notification, so a listener running inside SetValue already
    // finds the new state in it.
    uiState_ = state;
    onUIStateChanged_.SetValue(state);
}

void BasePanel::Awake() {
    InitializeOnce();
}

void BasePanel::OnDestroy() {
    CancelCurrentSequence();
}

void BasePanel::InitializeOnce() {
    if (isInitialized_) return;
    canvas_ = GetComponent<engine::Canvas>();
    canvasGroup_ = GetComponent<engine::CanvasGroup>();
    rectTransform_ = GetComponent<engine::RectTransform>();
    // The child list is copied here, so later changes to panels have no effect on this panel.
    panelList_ = panels;
    extensionList_.clear();
    // The extensions on this object come first, then the ones listed from elsewhere. All are
    // initialized before the panel's own Initialize, which can therefore rely on them.
    for (auto* own : GetComponents<BasePanelExtension>())
        extensionList_.emplace_back(own);
    for (const auto& other : extensions)
        extensionList_.push_back(other);
    for (const auto& extension : extensionList_)
        if (auto* e = extension.Get()) e->Initialize(this);
    if (centerOnCamera && rectTransform_) rectTransform_->setAnchoredPosition({0, 0});
    Initialize();
    // Set last: if a step above throws, the next call runs the whole initialization again.
    isInitialized_ = true;
}

void BasePanel::DestroySelf() {
    // Tells a running disappear sequence not to switch off an object that is already being
    // destroyed.
    destroyRequested_ = true;
    engine::Object::Destroy(gameObject());
}

void BasePanel::CancelCurrentSequence() {
    if (!cts_.IsCancellationRequested()) cts_.Cancel();
}

void BasePanel::Appear(OptionalFloat delay, OptionalFloat duration) {
    // The state is not checked, so calling this on a visible panel plays the whole sequence again.
    // The coroutine gets an ObjectRef instead of this because the panel may be destroyed while it
    // waits.
    CancelCurrentSequence();
    cts_ = core::CancellationTokenSource();
    auto task = AppearAsync(engine::ObjectRef<BasePanel>(this), delay, duration, cts_.Token());
    task.Forget();
}

void BasePanel::Disappear(OptionalFloat delay, OptionalFloat duration) {
    CancelCurrentSequence();
    cts_ = core::CancellationTokenSource();
    auto task = DisappearAsync(engine::ObjectRef<BasePanel>(this), delay, duration, cts_.Token());
    task.Forget();
}

// True with no extensions, and destroyed ones are skipped. With one extension visible and another
// still appearing, the answer for IsVisible is false.
bool BasePanel::ExtensionsReport(ui::UIState state) const {
    for (const auto& extension : extensionList_)
        if (auto* e = extension.Get(); e && e->UIState() != state) return false;
    return true;
}

core::Task<void> BasePanel::AppearAsync(engine::ObjectRef<BasePanel> self, OptionalFloat delay,
                                        OptionalFloat duration, core::CancellationToken token) {
    try {
        self->gameObject().SetActive(true);
        // Under a parent that is switched off the object does not wake; initialize anyway.
        self->InitializeOnce();
        // Clicks are caught from the start of the appear, and on the way out they are released
        // only at the very end.
        self->SetBlocksRaycasts(true);
        self->PreAppear();
        self->SetUIState(ui::UIState::IsAppearing);
        // Children are started but not waited for: only this panel's progress step and its
        // extensions hold back the visible state.
        for (auto& child : self->Panels())
            child->Appear(delay, duration);
        for (auto* extension : self->Extensions())
            extension->Appear(delay, duration);
        co_await self->AppearProgressAsync(token);
        // Polled from the next frame on, so the panel never turns visible inside the call.
        co_await core::Tasks::NextFrame(token);
        // A destroyed panel counts as ready, which ends the polling; the check after the wait then
        // leaves without touching it.
        auto ready = [self] { return !self || self->ExtensionsReport(ui::UIState::IsVisible); };
        co_await core::Tasks::WaitUntil(ready, token);
        if (!self) co_return;
        self->SetUIState(ui::UIState::IsVisible);
        self->PostAppear();
    } catch (const core::OperationCanceledException&) {
    } catch (const engine::MissingReferenceError&) {
    } catch (const std::exception& e) {
        // The callers forget the task, so an error is logged here. Cancellation and a destroyed
        // object are normal ends and stay silent.
        core::Log::ErrorF("Panel appear failed: {}", e.what());
    }
}

core::Task<void> BasePanel::DisappearAsync(engine::ObjectRef<BasePanel> self, OptionalFloat delay,
                                           OptionalFloat duration, core::CancellationToken token) {
    try {
        self->PreDisappear();
        self->SetUIState(ui::UIState::IsDisappearing);
        for (auto& child : self->Panels())
            child->Disappear(delay, duration);
        for (auto* extension : self->Extensions())
            extension->Disappear(delay, duration);
        co_await self->DisappearProgressAsync(token);
        co_await core::Tasks::NextFrame(token);
        // Same polling as in the appear, this time for extensions that have become invisible.
        auto ready = [self] { return !self || self->ExtensionsReport(ui::UIState::IsInvisible); };
        co_await core::Tasks::WaitUntil(ready, token);
        if (!self) co_return;
        self->SetUIState(ui::UIState::IsInvisible);
        self->PostDisappear();
        // A popup destroys itself in PostDisappear; a feedback has gone back to its pool.
        if (!self) co_return;
        self->SetBlocksRaycasts(false);
        // Switching the object off comes last, after PostDisappear has run on a still active
        // object.
        if (!self->destroyRequested_) self->gameObject().SetActive(false);
    } catch (const core::OperationCanceledException&) {
    } catch (const engine::MissingReferenceError&) {
    } catch (const std::exception& e) {
        core::Log::ErrorF("Panel disappear failed: {}", e.what());
    }
}

// By default there is nothing to wait for. An override adds time before the panel turns visible
// and should pass the token to its waits, so that a new sequence can stop it.
core::Task<void> BasePanel::AppearProgressAsync(core::CancellationToken) {
    co_return;
}

core::Task<void> BasePanel::DisappearProgressAsync(core::CancellationToken) {
    co_return;
}

core::Task<void> BasePanel::WaitUntilAsync(float durationInSeconds, std::function<void()> callBack) {
    auto run = [callBack = std::move(callBack)] {
        if (callBack) callBack();
    };
    // Bound to the panel's destruction and not to cts_, so a later Appear or Disappear does not
    // cancel the callback.
    return core::Tasks::DelayThen(durationInSeconds, GetCancellationTokenOnDestroy(), run);
}

void BasePanel::SetActive(bool isActive) {
    gameObject().SetActive(isActive);
}

void BasePanel::SetCanvasState(bool isEnabled) {
    // The canvas is optional, as is the canvas group below: without the component the call does
    // nothing.
    if (auto* canvas = canvas_.Get()) canvas->setEnabled(isEnabled);
}

void BasePanel::SetInteractable(bool isInteractable) {
    if (auto* group = canvasGroup_.Get()) group->setInteractable(isInteractable);
}

void BasePanel::SetBlocksRaycasts(bool blocksRaycasts) {
    if (auto* group = canvasGroup_.Get()) group->setBlocksRaycasts(blocksRaycasts);
}

} // namespace ui
