#pragma once
// What every panel offers: its parts, its children and extensions, its state and the two transitions.
// Appear/Disappear return at once; the transition runs on the frame loop. A missing delay or duration
// lets each extension use its own.
#include <optional>
#include <vector>

#include "core/reactive/ReactiveProperty.h"
#include "ui/panels/UIState.h"

namespace engine {
class Canvas;
class CanvasGroup;
class RectTransform;
} // namespace engine

namespace ui {

class IPanelExtension;

class IPanel {
public:
    using OptionalFloat = std::optional<float>;

    virtual ~IPanel() = default;

    virtual bool IsInitialized() const = 0;
    virtual engine::Canvas* Canvas() const = 0;
    virtual engine::CanvasGroup* CanvasGroup() const = 0;
    virtual engine::RectTransform* RectTransform() const = 0;
    virtual std::vector<IPanel*> Panels() const = 0;
    virtual std::vector<IPanelExtension*> Extensions() const = 0;
    virtual ui::UIState UIState() const = 0;
    virtual void SetUIState(ui::UIState state) = 0;
    // Every assignment of the state is pushed, also one that repeats the old value.
    virtual const core::IReadOnlyReactiveProperty<ui::UIState>& OnUIStateChanged() const = 0;

    void Appear() { Appear(std::nullopt, std::nullopt); }
    void Appear(float duration) { Appear(std::nullopt, duration); }
    void AppearDelayed(float delay) { Appear(delay, std::nullopt); }
    virtual void Appear(OptionalFloat delay, OptionalFloat duration) = 0;
    void Disappear() { Disappear(std::nullopt, std::nullopt); }
    void Disappear(float duration) { Disappear(std::nullopt, duration); }
    void DisappearDelayed(float delay) { Disappear(delay, std::nullopt); }
    virtual void Disappear(OptionalFloat delay, OptionalFloat duration) = 0;

    virtual void SetActive(bool isActive) = 0;
    virtual void SetInteractable(bool isInteractable) = 0;
};

} // namespace ui
