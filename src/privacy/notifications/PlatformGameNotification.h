#pragma once
// A notification of this device's notification service: the service's record (title, text, icons,
// fire time, badge, auto-cancel, data) and what the game keeps beside it. A new one has every record
// field zero or empty: badge 0 (a value), fire time the minimum date.
#include <optional>
#include <string>

#include "privacy/notifications/IGameNotification.h"
#include "services/notifications/LocalNotificationCenter.h"

namespace framework::notifications {

class PlatformGameNotification final : public IGameNotification {
public:
    // The fire time of a notification that was never given one.
    static const LocalTime MinimumDate;

    explicit PlatformGameNotification(std::string channelId);
    // A notification the service delivered, with its id and channel.
    PlatformGameNotification(const services::notifications::LocalNotification& record);

    std::optional<std::int32_t> Id() const override { return id_; }
    void SetId(std::optional<std::int32_t> value) override { id_ = value; }
    std::string Title() const override { return record_.title; }
    void SetTitle(std::string value) override { record_.title = std::move(value); }
    std::string Body() const override { return record_.body; }
    void SetBody(std::string value) override { record_.body = std::move(value); }
    std::optional<std::string> Subtitle() const override { return std::nullopt; }
    void SetSubtitle(std::optional<std::string>) override {}
    std::string Data() const override { return record_.data; }
    void SetData(std::string value) override { record_.data = std::move(value); }
    std::string Group() const override { return deliveredChannel_; }
    void SetGroup(std::string value) override { deliveredChannel_ = std::move(value); }
    std::optional<int> BadgeNumber() const override;
    void SetBadgeNumber(std::optional<int> value) override { record_.badgeNumber = value.value_or(-1); }
    bool ShouldAutoCancel() const override { return record_.autoCancel; }
    void SetShouldAutoCancel(bool value) override { record_.autoCancel = value; }
    // Always a value.
    std::optional<LocalTime> DeliveryTime() const override { return deliveryTime_; }
    // Throws std::invalid_argument ("value") for none.
    void SetDeliveryTime(std::optional<LocalTime> value) override;
    std::optional<Duration> AfterTime() const override { return afterTime_; }
    void SetAfterTime(std::optional<Duration> value) override { afterTime_ = value; }
    bool AutoClear() const override { return autoClear_; }
    void SetAutoClear(bool value) override { autoClear_ = value; }
    std::string Tag() const override { return tag_; }
    void SetTag(std::string value) override { tag_ = std::move(value); }
    bool Scheduled() const override { return scheduled_; }
    std::string SmallIcon() const override { return record_.smallIcon; }
    void SetSmallIcon(std::string value) override { record_.smallIcon = std::move(value); }
    std::string LargeIcon() const override { return record_.largeIcon; }
    void SetLargeIcon(std::string value) override { record_.largeIcon = std::move(value); }

    void OnScheduled() { scheduled_ = true; }
    // A copy of the record for the service, its fire time on the UTC clock (`utcOffsetSeconds` is the
    // device's offset of local time).
    services::notifications::LocalNotification RecordFor(int utcOffsetSeconds) const;

private:
    services::notifications::LocalNotification record_;
    LocalTime deliveryTime_ = MinimumDate;
    std::optional<std::int32_t> id_;
    std::optional<Duration> afterTime_;
    bool autoClear_ = false;
    std::string tag_;
    std::string deliveredChannel_;
    bool scheduled_ = false;
};

} // namespace framework::notifications
