#pragma once
// Fades the group alpha of its own object: to appearFade on appear, to disappearFade on disappear.
#include "engine/tween/Ease.h"
#include "ui/panels/BasePanelExtension.h"

namespace ui {

class FadePanelExtension : public BasePanelExtension {
public:
    float appearDelay = 0;
    float disappearDelay = 0;
    float appearDuration = 0.25f;
    float disappearDuration = 0.25f;
    engine::Ease appearEase = engine::Ease::Linear;
    engine::Ease disappearEase = engine::Ease::Linear;
    float appearFade = 1;
    float disappearFade = 0;
    bool isVisibleAtStart = false;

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
