#pragma once
// A reveal through a growing mask: two loading images scale and fade over a backdrop. Its timings are
// fixed; the delay and duration given to a transition, and its own timing fields, are not used.
#include "engine/scene/ObjectRef.h"
#include "ui/panels/BasePanelExtension.h"

namespace engine {
class Image;
}

namespace ui {

class MaskFadePanelExtension : public BasePanelExtension {
public:
    static constexpr float MaskEndScale = 40;

    engine::ObjectRef<engine::Image> loadingImage;
    engine::ObjectRef<engine::Image> coloredLoadingImage;
    engine::ObjectRef<engine::Image> backgroundImage;
    float appearDelay = 0;
    float disappearDelay = 0.3f;
    float appearDuration = 0.75f;
    float disappearDuration = 1;

    float AppearDelay() const override { return appearDelay; }
    float DisappearDelay() const override { return disappearDelay; }
    float AppearDuration() const override { return appearDuration; }
    float DisappearDuration() const override { return disappearDuration; }

    void Appear(OptionalFloat delay = std::nullopt, OptionalFloat duration = std::nullopt) override;
    void Disappear(OptionalFloat delay = std::nullopt, OptionalFloat duration = std::nullopt) override;

protected:
    void OnInitialized() override;
};

} // namespace ui
