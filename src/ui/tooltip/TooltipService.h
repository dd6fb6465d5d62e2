#pragma once
// Shows one tooltip at a time: a text bubble over a point of the screen, closed by a tap anywhere or
// after its delay. A new tooltip replaces the one on screen.
#include <string>

#include "core/IDisposable.h"
#include "core/events/Subscription.h"
#include "core/tasks/Cancellation.h"
#include "engine/math/Vector.h"
#include "engine/scene/ObjectRef.h"
#include "engine/ui/OverlayCanvas.h"

namespace engine {
class Canvas;
class GameObject;
class Text;
} // namespace engine

namespace ui {

struct TooltipSettings {
    std::string text;
    // Where the bubble's arrow points, in the canvas's reference pixels from its centre.
    engine::Vector2 targetPosition{};
    // Seconds on screen; 0 keeps it until a tap.
    float closeDelay = 0;
};

class TooltipService : public core::IDisposable {
public:
    static constexpr int DefaultCanvasSortingOrder = 120;

    ~TooltipService() override;

    void SetCanvas(engine::Canvas* canvas);

    void Show(const TooltipSettings& settings);
    void Close();
    bool IsShowing() const;
    const std::string& CurrentText() const { return current_.text; }

    void Dispose() override;

private:
    void Build();

    engine::OverlayCanvas canvas_{"TooltipCanvas", DefaultCanvasSortingOrder};
    engine::ObjectRef<engine::GameObject> tooltipObject_;
    engine::ObjectRef<engine::Text> label_;
    engine::ObjectRef<engine::Transform> bubble_;
    TooltipSettings current_;
    core::CancellationTokenSource cts_;
    core::Subscription closeTap_; // the catcher of the tooltip on screen
};

} // namespace ui
