#pragma once
// A level stopwatch: counts game time while active and enabled and shows it as "MM:SS" (whole hours
// are not shown). It stops while a rewarded hint's ad runs and goes on when the ad has ended.
#include <memory>
#include <string>

#include "core/di/IInjectable.h"
#include "core/di/Inject.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace board {
struct RewardedHintSignal;
}
namespace core {
class SignalBus;
}
namespace engine {
class Text;
}

namespace ui {

class StopWatchHandler : public engine::Component, public core::IInjectable {
public:
    engine::ObjectRef<engine::Text> time;

    void Construct(core::Optional<core::SignalBus> signalBus);
    void InjectFrom(core::DiContainer& container) override;

    void ActivateStopWatch() { isStopWatchActive = true; }
    void DeactivatedStopWatch() { isStopWatchActive = false; }
    bool IsActive() const { return isStopWatchActive; }
    // Whole seconds, the fraction dropped.
    int GetPlayTimeSeconds() const { return static_cast<int>(currentTime); }
    float CurrentTime() const { return currentTime; }
    void OnRewardedHint(const board::RewardedHintSignal& signal);
    // "MM:SS" of the minutes and seconds components.
    static std::string Format(float seconds);

protected:
    void OnEnable() override;
    void Update() override;

private:
    std::shared_ptr<core::SignalBus> signalBus_;
    float currentTime = 0;
    bool isStopWatchActive = false;
};

} // namespace ui
