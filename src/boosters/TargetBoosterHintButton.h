#pragma once
// A pick button over one cell of the target row while the target booster waits for the player's
// choice. A tap completes the booster on that cell (BoosterCompletedSignal with the cell's index);
// nothing is spent here, the booster was paid when it was activated. Its light glows in a loop, each
// cell's starting half a second after the one before, until the booster ends.
#include <functional>
#include <string>

#include "boosters/HintButtons.h"
#include "engine/scene/ObjectRef.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Image;
}

namespace boosters {

class TargetBoosterHintButton : public BaseHintButton {
public:
    static constexpr float LightFadeOutSeconds = 1.5f;
    static constexpr float LightFadeInSeconds = 0.5f;
    static constexpr float LightDelayPerCell = 0.5f;

    engine::ObjectRef<engine::Image> lightBulbOn;

    // The tap.
    void Clicked();
    // Completes the booster on overwrittenIndex; the callback plays no part.
    void UseHint(std::function<void(bool)> callBack) override;

    // "<instance number>_light": the sequence and both of its fades carry it.
    std::string LightId() const;
    engine::Sequence StartLightSequence(float delay);
    void KillLightSequence();

protected:
    void OnDestroy() override;
};

} // namespace boosters
