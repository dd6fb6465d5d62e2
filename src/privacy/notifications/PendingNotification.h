#pragma once
// A notification the service keeps until it is delivered, expires or is cancelled.
#include <memory>
#include <stdexcept>

#include "privacy/notifications/IGameNotification.h"

namespace framework::notifications {

class PendingNotification {
public:
    explicit PendingNotification(std::shared_ptr<IGameNotification> notification)
        : Notification(std::move(notification)) {
        if (!Notification) throw std::invalid_argument("notification");
    }

    bool Reschedule = false;
    std::shared_ptr<IGameNotification> Notification;
};

} // namespace framework::notifications
