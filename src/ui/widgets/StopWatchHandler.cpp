/*
 * Adds up frame time while the watch is active and writes the total to the label once a frame.
 * Starting and stopping come from direct calls or from the rewarded hint signal, which the handler
 * follows only while it is enabled.
 */
#include "ui/widgets/StopWatchHandler.h"

#include <fmt/format.h>

#include "board/BoardSignals.h"
#include "core/di/DiContainer.h"
#include "core/signals/SignalBus.h"
#include "engine/loop/FrameLoop.h"
#include "engine/text/Text.h"
#include "foundation/root/ContainerInjection.h"

namespace ui {

void StopWatchHandler::Construct(core::Optional<core::SignalBus> signalBus) {
    foundation::TakeIfGiven(signalBus_, signalBus);
}

void StopWatchHandler::InjectFrom(core::DiContainer& container) {
    container.Inject(*this);
}

void StopWatchHandler::OnEnable() {
    // Without the bus or the declared signal the watch can still count, but it does not react to
    // hint ads.
    if (!signalBus_ || !signalBus_->IsDeclared<board::RewardedHintSignal>()) return;
    KeepWhileEnabled(signalBus_->Subscribe<board::RewardedHintSignal>(
        [this](const board::RewardedHintSignal& signal) { OnRewardedHint(signal); }));
}

void StopWatchHandler::OnRewardedHint(const board::RewardedHintSignal& signal) {
    if (signal.AdStatus == board::RewardedHintSignal::Status::Started) DeactivatedStopWatch();
    if (signal.AdStatus == board::RewardedHintSignal::Status::Ended) ActivateStopWatch();
}

std::string StopWatchHandler::Format(float seconds) {
    const auto whole = static_cast<long long>(seconds);
    // The minutes wrap at 60: 3725 seconds is 62 minutes, which gives 62 % 60 = 2 and 3725 % 60 =
    // 5, so the text is "02:05".
    return fmt::format("{:02}:{:02}", (whole / 60) % 60, whole % 60);
}

void StopWatchHandler::Update() {
    if (!isStopWatchActive) return;
    currentTime += static_cast<float>(engine::Time::deltaTime());
    if (auto* label = time.Get()) label->setText(Format(currentTime));
}

} // namespace ui
