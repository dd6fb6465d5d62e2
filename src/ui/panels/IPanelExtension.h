#pragma once
// A small component that animates one property of a panel (group alpha, a mask reveal, rectangle size,
// scale) when the panel appears or disappears. It reports its own state; the panel waits for it.
#include <optional>

#include "ui/panels/UIState.h"

namespace engine {
class CanvasGroup;
class RectTransform;
} // namespace engine

namespace ui {

class IPanel;

class IPanelExtension {
public:
    using OptionalFloat = std::optional<float>;

    virtual ~IPanelExtension() = default;

    virtual IPanel* Panel() const = 0;
    virtual engine::CanvasGroup* CanvasGroup() const = 0;
    virtual engine::RectTransform* RectTransform() const = 0;
    virtual int InstanceID() const = 0;
    virtual bool IsInitialized() const = 0;
    virtual ui::UIState UIState() const = 0;
    virtual float AppearDuration() const = 0;
    virtual float DisappearDuration() const = 0;
    virtual float AppearDelay() const = 0;
    virtual float DisappearDelay() const = 0;
    // Null: the nearest panel on the extension's object or its parents. Runs once.
    virtual void Initialize(IPanel* iPanel) = 0;
    virtual void Appear(OptionalFloat delay = std::nullopt, OptionalFloat duration = std::nullopt) = 0;
    virtual void Disappear(OptionalFloat delay = std::nullopt, OptionalFloat duration = std::nullopt) = 0;
};

} // namespace ui
