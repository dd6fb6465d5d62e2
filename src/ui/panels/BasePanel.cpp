#include "ui/panels/BasePanel.h"

#include "core/log/Log.h"
#include "core/tasks/DelayThen.h"
#include "core/tasks/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/UiTweens.h"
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
    if (!cts_.IsCancellationRequested()) cts_.Cancel();
}

void BasePanel::SetUIState(ui::UIState state) {
    uiState_ = state;
    OnUIStateChanged.Invoke(state);
}

void BasePanel::Awake() {
    InitializeOnce();
}

void BasePanel::OnDestroy() {
    if (!cts_.IsCancellationRequested()) cts_.Cancel();
    fade_.Kill();
}

void BasePanel::InitializeOnce() {
    if (isInitialized_) return;
    canvas_ = GetComponent<engine::Canvas>();
    canvasGroup_ = GetComponent<engine::CanvasGroup>();
    rectTransform_ = GetComponent<engine::RectTransform>();
    if (centerOnCamera && rectTransform_) rectTransform_->setAnchoredPosition({0, 0});
    Initialize();
    isInitialized_ = true;
}

void BasePanel::CancelCurrentSequence() {
    if (!cts_.IsCancellationRequested()) cts_.Cancel();
}

void BasePanel::Appear(OptionalFloat delay, OptionalFloat duration) {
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

void BasePanel::StartFade(float alpha, float delay, float duration, engine::Ease ease) {
    // A newer transition takes over from wherever the old fade stopped.
    fade_.Kill();
    engine::CanvasGroup* group = canvasGroup_.Get();
    if (!group) {
        fadeDone_ = true;
        return;
    }
    if (duration <= 0 && delay <= 0) {
        group->setAlpha(alpha);
        fadeDone_ = true;
        return;
    }
    fadeDone_ = false;
    fade_ = engine::DOFade(*group, alpha, duration).SetDelay(delay).SetEase(ease).OnComplete([this] {
        fadeDone_ = true;
    });
}

core::Task<void> BasePanel::AppearAsync(engine::ObjectRef<BasePanel> self, OptionalFloat delay,
                                        OptionalFloat duration, core::CancellationToken token) {
    try {
        self->gameObject().SetActive(true);
        self->InitializeOnce();
        self->SetBlocksRaycasts(true);
        self->PreAppear();
        self->SetUIState(ui::UIState::IsAppearing);
        for (auto& child : self->panels)
            if (child) child->Appear(delay, duration);
        self->StartFade(1, delay.value_or(self->appearDelay), duration.value_or(self->appearDuration),
                        self->appearEase);
        co_await self->AppearProgressAsync(token);
        // The panel never turns visible inside the call that started it.
        co_await core::Tasks::NextFrame(token);
        auto faded = [self] { return !self || self->FadeDone(); };
        co_await core::Tasks::WaitUntil(faded, token);
        if (!self) co_return;
        self->SetUIState(ui::UIState::IsVisible);
        self->PostAppear();
    } catch (const core::OperationCanceledException&) {
    } catch (const engine::MissingReferenceError&) {
    } catch (const std::exception& e) {
        core::Log::ErrorF("Panel appear failed: {}", e.what());
    }
}

core::Task<void> BasePanel::DisappearAsync(engine::ObjectRef<BasePanel> self, OptionalFloat delay,
                                           OptionalFloat duration, core::CancellationToken token) {
    try {
        self->PreDisappear();
        self->SetUIState(ui::UIState::IsDisappearing);
        for (auto& child : self->panels)
            if (child) child->Disappear(delay, duration);
        self->StartFade(0, delay.value_or(self->disappearDelay), duration.value_or(self->disappearDuration),
                        self->disappearEase);
        co_await self->DisappearProgressAsync(token);
        co_await core::Tasks::NextFrame(token);
        auto faded = [self] { return !self || self->FadeDone(); };
        co_await core::Tasks::WaitUntil(faded, token);
        if (!self) co_return;
        self->SetUIState(ui::UIState::IsInvisible);
        self->PostDisappear();
        if (!self) co_return;
        self->SetBlocksRaycasts(false);
        self->gameObject().SetActive(false);
    } catch (const core::OperationCanceledException&) {
    } catch (const engine::MissingReferenceError&) {
    } catch (const std::exception& e) {
        core::Log::ErrorF("Panel disappear failed: {}", e.what());
    }
}

core::Task<void> BasePanel::AppearProgressAsync(core::CancellationToken) {
    co_return;
}

core::Task<void> BasePanel::DisappearProgressAsync(core::CancellationToken) {
    co_return;
}

core::Task<void> BasePanel::WaitUntilAsync(float durationInSeconds, std::function<void()> callBack) {
    return core::Tasks::DelayThen(durationInSeconds, GetCancellationTokenOnDestroy(), std::move(callBack));
}

void BasePanel::SetActive(bool isActive) {
    gameObject().SetActive(isActive);
}

void BasePanel::SetCanvasState(bool isEnabled) {
    if (auto* canvas = canvas_.Get()) canvas->setEnabled(isEnabled);
}

void BasePanel::SetInteractable(bool isInteractable) {
    if (auto* group = canvasGroup_.Get()) group->setInteractable(isInteractable);
}

void BasePanel::SetBlocksRaycasts(bool blocksRaycasts) {
    if (auto* group = canvasGroup_.Get()) group->setBlocksRaycasts(blocksRaycasts);
}

} // namespace ui
