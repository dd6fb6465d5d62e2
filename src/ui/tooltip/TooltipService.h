#pragma once
// Shows one tooltip at a time: a bubble whose arrow points at a target, holding a text, a localized
// text, a sprite or an object made from a template. The bubble sits above or below the target where it
// fits on the canvas: the preferred anchor, else the other anchors (in their order, reversed for a
// bottom anchor), else hugging the screen's edge, else the preferred anchor regardless. It animates in
// and out (fade, slide, scale, each optional), and closes after an optional delay or on a tap as its
// close condition says. A new Show replaces whatever is on screen.
//
// Positions are in the canvas's local space with the origin at its bottom-left corner.
#include <memory>
#include <string>

#include "core/IDisposable.h"
#include "core/di/Inject.h"
#include "core/events/Subscription.h"
#include "core/tasks/Cancellation.h"
#include "core/tasks/Task.h"
#include "engine/math/Vector.h"
#include "engine/scene/ObjectRef.h"
#include "ui/tooltip/TooltipObject.h"
#include "ui/tooltip/TooltipSettings.h"

namespace engine {
class Canvas;
}
namespace foundation {
class LocalizationService;
}

namespace ui {

class TooltipService : public core::IDisposable {
public:
    static constexpr int DefaultCanvasSortingOrder = 120;
    static constexpr float ArrowOffsetX = 80;

    ~TooltipService() override;

    void Construct(core::Optional<foundation::LocalizationService> localizationService);
    // The canvas whose tooltip object is used (made there when it has none); without one the service
    // makes its own overlay canvas on first use.
    void SetCanvas(engine::Canvas* canvas);

    void Show(const TooltipSettings& settings);
    // Ignored while a tooltip is opening or closing.
    void Close();
    void Dispose() override;

    bool IsShowing() const;
    bool IsOpening() const { return showing_; }
    bool IsClosing() const { return closing_; }
    Anchor CurrentAnchor() const { return currentAnchor_; }
    const TooltipSettings& CurrentSettings() const { return current_; }
    TooltipObject* Object() const { return tooltipObject_.Get(); }
    // The bubble's bottom-left corner for an anchor, and whether it fits on the canvas there.
    engine::Vector2 AnchorPosition(Anchor anchor, engine::Vector2 bubbleSize) const;
    bool Fits(engine::Vector2 position, engine::Vector2 bubbleSize) const;
    const std::string& CurrentText() const { return current_.text; }

private:
    TooltipObject* FindTooltipObject();
    void Initialize();
    void SetContent();
    void PlaceBubble();
    bool TryAnchor(Anchor anchor, bool force);
    bool TryCustom(bool above);
    void ShowArrow(bool down, float x);
    core::Task<void> ShowTask(core::CancellationToken token);
    core::Task<void> CloseTask(core::CancellationToken token);
    core::Task<void> Animate(bool appear, core::CancellationToken token);
    void OnFingerDown();

    std::shared_ptr<foundation::LocalizationService> localization_;
    engine::ObjectRef<engine::Canvas> canvas_;
    engine::ObjectRef<engine::Canvas> ownCanvas_;
    engine::ObjectRef<TooltipObject> tooltipObject_;
    float screenWidth_ = 0;
    float screenHeight_ = 0;
    bool closing_ = false;
    bool showing_ = false;
    TooltipSettings current_;
    engine::Vector2 targetPoint_{};
    engine::Vector2 placed_{};
    Anchor currentAnchor_ = Anchor::TopLeft;
    core::CancellationTokenSource cts_;
    core::Subscription fingerDown_;
    bool eventAdded_ = false;
    bool initialized_ = false;
    core::Task<void> task_;
};

} // namespace ui
