#pragma once
// Plans the game's local reminders. Each time the app goes to the background, at most once an hour, it
// schedules one reminder per text at fixed delays (texts shuffled, delays in list order) and one
// reminder per daily slot; every start cancels whatever is still pending. The notifications go through
// the framework's notification service.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/di/IInjectable.h"
#include "core/di/Inject.h"
#include "engine/scene/Component.h"
#include "foundation/localization/LocalizationService.h"
#include "foundation/notifications/NotificationDetail.h"
#include "privacy/notifications/INotificationProvider.h"

namespace foundation {

class NotificationScheduler : public engine::Component, public core::IInjectable {
public:
    using LocalTime = std::chrono::system_clock::time_point; // local wall clock, as Time::localNow()

    static constexpr const char* kLastNotificationTimeKey = "LastNotificationTime";
    static constexpr int minutesThreshold = 60;

    // Scene data.
    std::vector<NotificationDetail> notifications;
    std::vector<std::int32_t> deliveryTimeInMinutes; // one per entry of `notifications`
    std::vector<NotificationList> dailyNotifications;
    std::string dailyEmojis;
    std::string date;

    void Construct(core::Optional<LocalizationService> localizationService);
    void InjectFrom(core::DiContainer& container) override;

    // The local time of the last scheduling; the earliest time when none is stored.
    static LocalTime LastNotificationTime();
    static void SetLastNotificationTime(LocalTime localTime);
    bool CanSendNotification() const;

    void ScheduleNotifications();
    static LocalTime CalculateNextClosestTime(LocalTime now, int hour, int min);

    // "2024-03-05T18:20:11.1234567+01:00" for a local time with the given offset from UTC, and back.
    static std::string FormatLocalTime(LocalTime localTime, int utcOffsetSeconds);
    static bool ParseLocalTime(const std::string& text, LocalTime& utc);
    // (UTC minute) x 123456789, wrapping in 32 bits.
    static std::int32_t ShuffleSeed(int utcMinute);

    // Where notifications go; the framework gateway's service unless set.
    void SetNotificationProvider(std::shared_ptr<framework::notifications::INotificationProvider> provider) {
        provider_ = std::move(provider);
    }

protected:
    void OnApplicationPause(bool pauseStatus) override;

private:
    std::shared_ptr<framework::notifications::INotificationProvider> Provider() const;
    void Schedule(const NotificationDetail& detail, LocalTime deliveryTime);
    std::string Localize(const std::string& key) const;

    std::shared_ptr<LocalizationService> localizationService_;
    std::shared_ptr<framework::notifications::INotificationProvider> provider_;
};

} // namespace foundation
