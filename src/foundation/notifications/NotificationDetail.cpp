#include "foundation/notifications/NotificationDetail.h"

#include <stdexcept>

#include "engine/random/Random.h"

namespace foundation {

const HourlyNotification& NotificationList::ChooseRandom() const {
    if (notifications.empty()) throw std::logic_error("A daily notification slot has no entries");
    const int index = engine::Random::Range(0, static_cast<int>(notifications.size()));
    return notifications.at(static_cast<std::size_t>(index));
}

} // namespace foundation
