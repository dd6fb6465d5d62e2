#pragma once
// An expanding settings button: a click opens it (its icon turns half a turn and its rectangle grows
// to maxSize) or closes it again; open, it closes by itself after autoCloseWaitTime seconds of game
// time. Its state means "open".
#include "core/tasks/Cancellation.h"
#include "core/tasks/Task.h"
#include "engine/math/Vector.h"
#include "engine/scene/ObjectRef.h"
#include "ui/buttons/BaseToggleButton.h"

namespace engine {
class RectTransform;
class Transform;
} // namespace engine

namespace ui {

class ToggleSettingsButton : public BaseToggleButton {
public:
    engine::ObjectRef<engine::Transform> iconTransform;
    engine::ObjectRef<engine::RectTransform> parentTransform;
    float animDuration = 0.3f;
    float autoCloseWaitTime = 5;
    engine::Vector2 minSize{128, 128};
    engine::Vector2 maxSize{128, 256};

    void OpenSettings();
    void CloseSettings();
    // Opens or closes, then the plain button click (sound of the new state, haptic, log, event).
    void OnPointerClick(engine::input::PointerEventData& eventData) override;

protected:
    void OnDestroy() override;

private:
    void Animate(float turn, engine::Vector2 size);
    core::CancellationTokenSource autoClose_;
    core::Task<void> autoCloseTask_;
};

} // namespace ui
