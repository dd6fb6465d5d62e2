#pragma once
// The full-screen panel shown while scenes load: it draws over its siblings and pulses its logo. Its
// pulse carries the panel itself as tween id.
#include "engine/scene/ObjectRef.h"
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
};

// Builds an invisible loading panel stretched over `parent` (normally a canvas): a backdrop, the logo
// and a fade extension on its CanvasGroup.
LoadingPanel& MakeLoadingPanel(engine::Transform& parent);

} // namespace ui
