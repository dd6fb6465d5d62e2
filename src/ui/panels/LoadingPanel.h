#pragma once
// The full-screen panel shown while scenes load: it draws over its siblings and pulses its logo.
#include "engine/scene/ObjectRef.h"
#include "engine/tween/Tween.h"
#include "ui/panels/BasePanel.h"

namespace engine {
class Transform;
}

namespace ui {

class LoadingPanel : public BasePanel {
public:
    static constexpr float LogoPulseScale = 0.74f;
    static constexpr float LogoPulseDuration = 0.7f;

    engine::ObjectRef<engine::RectTransform> logo;

protected:
    void PreAppear() override;
    void PostDisappear() override;
    void OnDestroy() override;

private:
    void StopPulse();
    engine::Tween pulse_;
};

// Builds an invisible loading panel stretched over `parent` (normally a canvas): a backdrop, the logo
// and a CanvasGroup for the fade.
LoadingPanel& MakeLoadingPanel(engine::Transform& parent);

} // namespace ui
