/*
 * Wraps the device's notification record and translates between it and the game's view. The
 * delivery time stays on the local clock until RecordFor builds the copy for the service.
 */
#include "privacy/notifications/PlatformGameNotification.h"

#include <stdexcept>

namespace framework::notifications {

// The platform's minimum date; the clock's time points cannot reach back to year 1.
const IGameNotification::LocalTime PlatformGameNotification::MinimumDate{};

PlatformGameNotification::PlatformGameNotification(std::string channelId) : deliveredChannel_(std::move(channelId)) {
    record_.badgeNumber = 0;
}

PlatformGameNotification::PlatformGameNotification(const services::notifications::LocalNotification& record)
    : record_(record), id_(record.id), deliveredChannel_(record.channelId) {}

// The record has no empty badge, so -1 stands for none, as SetBadgeNumber writes it; 0 is a real
// value.
std::optional<int> PlatformGameNotification::BadgeNumber() const {
    if (record_.badgeNumber == -1) return std::nullopt;
    return record_.badgeNumber;
}

void PlatformGameNotification::SetDeliveryTime(std::optional<LocalTime> value) {
    // Refusing none is what lets DeliveryTime() promise a value.
    if (!value) throw std::invalid_argument("value");
    deliveryTime_ = *value;
}

services::notifications::LocalNotification PlatformGameNotification::RecordFor(int utcOffsetSeconds) const {
    auto record = record_;
    // A notification without an id goes out as 0.
    record.id = id_.value_or(0);
    // Local time minus the offset gives UTC: 15:00 with an offset of 7200 becomes 13:00.
    const auto utc = deliveryTime_ - std::chrono::seconds(utcOffsetSeconds);
    record.fireTimeMs = std::chrono::duration_cast<std::chrono::milliseconds>(utc.time_since_epoch()).count();
    return record;
}

} // namespace framework::notifications
