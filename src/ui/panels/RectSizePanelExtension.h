#pragma once
// Tweens the size of its own rectangle: to appearSize on appear, to disappearSize on disappear.
#include "engine/math/Vector.h"
#include "engine/tween/Ease.h"
#include "ui/panels/BasePanelExtension.h"

namespace ui {

class RectSizePanelExtension : public BasePanelExtension {
public:
    float appearDelay = 0;
    float disappearDelay = 0;
    float appearDuration = 0.25f;
    float disappearDuration = 0.25f;
    engine::Ease appearEase = engine::Ease::Linear;
    engine::Ease disappearEase = engine::Ease::Linear;
    engine::Vector2 appearSize{1, 1};
    engine::Vector2 disappearSize{1, 1};
    bool isActiveAtStart = false;

    float AppearDelay() const override { return appearDelay; }
    float DisappearDelay() const override { return disappearDelay; }
    float AppearDuration() const override { return appearDuration; }
    float DisappearDuration() const override { return disappearDuration; }

    void Appear(OptionalFloat delay = std::nullopt, OptionalFloat duration = std::nullopt) override;
    void Disappear(OptionalFloat delay = std::nullopt, OptionalFloat duration = std::nullopt) override;

protected:
    void OnInitialized() override;

private:
    void Run(bool appearing, OptionalFloat delay, OptionalFloat duration);
};

} // namespace ui
