/*
 * Counts down to a stored second of the UTC day and writes the remaining time to a text label.
 * Starting draws a new end only when none is stored (-1), so a period already running is
 * continued. SetTimer turns that end into remaining seconds; from then on each frame subtracts its
 * own duration without reading the stored end again, until the time runs out and the next period
 * begins.
 */
#include "foundation/widgets/FakeCountDown.h"

#include <chrono>
#include <cmath>

#include <fmt/format.h>

#include "core/di/DiContainer.h"
#include "engine/loop/FrameLoop.h"
#include "engine/random/Random.h"
#include "engine/text/Text.h"
#include "foundation/data/DataService.h"
#include "foundation/localization/LocalizationService.h"

namespace foundation {

void FakeCountDown::Construct(core::Optional<DataService> dataService,
                              core::Optional<LocalizationService> localizationService) {
    dataService_ = dataService.Ptr();
    localizationService_ = localizationService.Ptr();
}

void FakeCountDown::InjectFrom(core::DiContainer& container) {
    // The flag is set before the container is called, so a repeated or nested call does nothing.
    if (injected_) return;
    injected_ = true;
    container.Inject(*this);
}

int FakeCountDown::UtcNowSecond() {
    const auto now = engine::Time::utcNow();
    const auto sinceMidnight = now - std::chrono::floor<std::chrono::days>(now);
    return static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(sinceMidnight).count());
}

std::int32_t FakeCountDown::FakeDiscountDate() const {
    return dataService_ ? dataService_->FakeDiscountDate() : localDiscountDate_;
}

void FakeCountDown::SetFakeDiscountDate(std::int32_t value) {
    if (dataService_)
        dataService_->SetFakeDiscountDate(value);
    else
        localDiscountDate_ = value;
}

void FakeCountDown::Start() {
    if (autoStart) StartControlled();
}

void FakeCountDown::Update() {
    ShowCountDown(false);
}

void FakeCountDown::StartControlled() {
    if (FakeDiscountDate() == -1) StartTimer();
    SetTimer();
    ShowCountDown(true);
}

// Changes only the stored end; SetTimer must follow before the countdown uses it.
void FakeCountDown::StartTimer() {
    const int hours = engine::Random::Range(1, 5);
    // The sum is not wrapped at midnight: at 22:00:00 (79200) with 3 hours it is 90000, and
    // SetTimer still gets 10800 from it.
    SetFakeDiscountDate(UtcNowSecond() + hours * 3600);
}

void FakeCountDown::SetTimer() {
    // Only the time of day counts: read on a later day this is off by whole days, and a negative
    // value restarts the period on the next frame.
    fakeTime_ = static_cast<float>(FakeDiscountDate() - UtcNowSecond());
    previousFakeTime_ = fakeTime_;
}

std::string FakeCountDown::UiText(const char* key, const char* fallback) const {
    return localizationService_ ? localizationService_->GetLocalizedString(key, "UI") : fallback;
}

void FakeCountDown::ShowCountDown(bool force) {
    fakeTime_ -= static_cast<float>(engine::Time::deltaTime());
    if (fakeTime_ <= 0) {
        SetFakeDiscountDate(-1);
        StartTimer();
        SetTimer();
        return;
    }
    // The cast drops the fraction, so the label waits for a whole second since the last drawing:
    // 0.98 gives 0 and returns, 1.01 gives 1 and draws.
    if (!force && static_cast<int>(previousFakeTime_ - fakeTime_) == 0) return;
    previousFakeTime_ = fakeTime_;

    // With 3725.4 seconds left, total is 3725: 1 hour, 62 % 60 = 2 minutes and 5 seconds, shown as
    // 01:02:05 in clock style.
    const auto total = static_cast<long long>(std::floor(fakeTime_));
    const long long hours = (total / 3600) % 24;
    const long long minutes = (total / 60) % 60;
    const long long seconds = total % 60;
    auto* label = countDown.Get();
    if (!label) return;
    if (countDownType == ClockStyle)
        label->setText(fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds));
    else
        label->setText(
            fmt::format("{:02}{} {:02}{}", hours, UiText("hour-h", "h"), minutes, UiText("minute-m", "m")));
}

} // namespace foundation
