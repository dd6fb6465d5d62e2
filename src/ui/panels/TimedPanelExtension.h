#pragma once
// The base of the extensions that tween one property towards an appear or a disappear target with
// their own delay, duration and ease. An explicit delay or duration given to a transition wins.
#include <functional>

#include "engine/tween/Ease.h"
#include "ui/panels/BasePanelExtension.h"

namespace ui {

class TimedPanelExtension : public BasePanelExtension {
public:
    float appearDelay = 0;
    float disappearDelay = 0;
    float appearDuration = 0.25f;
    float disappearDuration = 0.25f;
    engine::Ease appearEase = engine::Ease::Linear;
    engine::Ease disappearEase = engine::Ease::Linear;

    float AppearDelay() const override { return appearDelay; }
    float DisappearDelay() const override { return disappearDelay; }
    float AppearDuration() const override { return appearDuration; }
    float DisappearDuration() const override { return disappearDuration; }

    void Appear(OptionalFloat delay = std::nullopt, OptionalFloat duration = std::nullopt) override;
    void Disappear(OptionalFloat delay = std::nullopt, OptionalFloat duration = std::nullopt) override;

protected:
    virtual void Run(bool appearing, OptionalFloat delay, OptionalFloat duration) = 0;
    // The transition with this extension's timing for the direction.
    void RunTimed(bool appearing, OptionalFloat delay, OptionalFloat duration,
                  const std::function<engine::Tween(float duration)>& makeTween, bool easeOnSequence);
};

} // namespace ui
