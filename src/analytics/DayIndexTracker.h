#pragma once
// The day-reached events: which of the settings' reach-day entries are due at this start (the whole
// days since the first open match their day index and they were never sent), each marked as sent in
// the preferences under "<day>-<event id>" before it is handed out.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/di/Inject.h"
#include "framework/settings/ReachEvents.h"

namespace framework {
class KorvelFrameworkSettings;
}

namespace framework::analytics {

class DayIndexTracker {
public:
    using Inject = core::Deps<core::Optional<KorvelFrameworkSettings>>;
    explicit DayIndexTracker(std::shared_ptr<KorvelFrameworkSettings> settings = nullptr)
        : settings_(std::move(settings)) {}

    // The due entries, in list order, already marked; none without a list or a readable first open.
    std::optional<std::vector<ReachDayEvent>> Initialize();

    // Whole days since the stored first open (negative when the clock is set before it); none when the
    // first-open time is missing or unreadable.
    static std::optional<std::int64_t> DaysSinceFirstOpen();
    // The same in whole hours.
    static std::optional<std::int64_t> HoursSinceFirstOpen();

private:
    std::shared_ptr<KorvelFrameworkSettings> settings_;
};

} // namespace framework::analytics
