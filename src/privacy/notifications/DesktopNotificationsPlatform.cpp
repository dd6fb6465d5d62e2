/*
 * Translates between the framework's notifications and the device's notification center. Outgoing
 * ones become a record that is scheduled on the default channel; delivered and opened ones come
 * back wrapped as PlatformGameNotification. The constructor subscribes to deliveries, and Dispose
 * ends that.
 */
#include "privacy/notifications/DesktopNotificationsPlatform.h"

#include <stdexcept>

#include "engine/loop/FrameLoop.h"

namespace framework::notifications {
namespace {
using Center = services::notifications::LocalNotificationCenter;

int UtcOffset() {
    // Without a running frame loop there is no clock to ask, so the offset counts as zero, that is
    // UTC.
    return engine::FrameLoop::HasCurrent() ? engine::FrameLoop::Current().clock().utcOffsetSeconds() : 0;
}

std::int64_t NowMs() {
    if (!engine::FrameLoop::HasCurrent()) return 0;
    return std::chrono::duration_cast<std::chrono::milliseconds>(engine::Time::utcNow().time_since_epoch()).count();
}
} // namespace

DesktopNotificationsPlatform::DesktopNotificationsPlatform() {
    subscription_ = Center::Received().Add([this](const services::notifications::LocalNotification& delivered) {
        // The wrapper is built only if somebody listens; otherwise the delivery is not passed on
        // or kept here.
        if (received_.HasHandlers()) received_.Invoke(std::make_shared<PlatformGameNotification>(delivered));
    });
}

DesktopNotificationsPlatform::~DesktopNotificationsPlatform() {
    // The handler captures this, so the subscription must end before the object goes. After an
    // explicit Dispose this resets it a second time.
    Dispose();
}

void DesktopNotificationsPlatform::Dispose() {
    subscription_.Reset();
}

void DesktopNotificationsPlatform::RegisterChannel(const GameNotificationChannel& channel) {
    services::notifications::NotificationChannelInfo info;
    info.id = channel.Id;
    info.name = channel.Name;
    info.description = channel.Description;
    // The enum's number is passed on as it is, like Privacy below, so both enums must keep the
    // numbering the service expects.
    info.importance = static_cast<int>(channel.Style);
    info.bypassDoNotDisturb = channel.HighPriority;
    info.showBadge = channel.ShowsBadge;
    info.lights = channel.ShowLights;
    info.vibration = channel.Vibrates;
    // With no pattern, the service's own default stays in place.
    if (channel.VibrationPattern)
        info.vibrationPattern = std::vector<std::int64_t>(channel.VibrationPattern->begin(), channel.VibrationPattern->end());
    info.lockScreenVisibility = static_cast<int>(channel.Privacy);
    Center::RegisterChannel(info);
}

std::shared_ptr<IGameNotification> DesktopNotificationsPlatform::CreateNotification() {
    return std::make_shared<PlatformGameNotification>(DefaultChannelId);
}

void DesktopNotificationsPlatform::ScheduleNotification(const std::shared_ptr<IGameNotification>& gameNotification) {
    if (!gameNotification) throw std::invalid_argument("gameNotification");
    auto* own = dynamic_cast<PlatformGameNotification*>(gameNotification.get());
    if (!own) throw std::logic_error("Notification provided to ScheduleNotification isn't an AndroidGameNotification.");
    // Sent on the default channel whatever the notification's own group says.
    auto record = own->RecordFor(UtcOffset());
    // Changes the record only; the notification keeps its group. DefaultChannelId is read now, so
    // a value set after CreateNotification still counts.
    record.channelId = DefaultChannelId;
    const std::int32_t id = Center::Schedule(record, NowMs());
    // An id chosen by the caller is kept; otherwise the returned one is stored, so that the
    // notification can be cancelled or dismissed later. If Schedule throws, neither id nor
    // scheduled mark changes.
    if (!own->Id()) own->SetId(id);
    own->OnScheduled();
}

void DesktopNotificationsPlatform::CancelNotification(std::int32_t notificationId) {
    Center::Cancel(notificationId);
}

void DesktopNotificationsPlatform::DismissNotification(std::int32_t notificationId) {
    Center::Dismiss(notificationId);
}

void DesktopNotificationsPlatform::CancelAllScheduledNotifications() {
    Center::CancelAll();
}

void DesktopNotificationsPlatform::DismissAllDisplayedNotifications() {
    Center::DismissAll();
}

std::shared_ptr<IGameNotification> DesktopNotificationsPlatform::GetLastNotification() {
    auto last = Center::LastOpened();
    // Null means that no opened notification is known.
    if (!last) return nullptr;
    return std::make_shared<PlatformGameNotification>(*last);
}

} // namespace framework::notifications
