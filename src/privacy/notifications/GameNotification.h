/*
 * Holds a notification's values in memory: the setters store what they are given without checks,
 * and the getters return copies.
 */
#pragma once
// The notification of this build's in-memory notification platform: plain fields.
#include "privacy/notifications/IGameNotification.h"

namespace framework::notifications {

// Nothing is locked after scheduling: the setters still work once OnScheduled has run, but they
// only change these fields and leave the scheduled mark as it is.
class GameNotification final : public IGameNotification {
public:
    std::optional<std::int32_t> Id() const override { return id_; }
    // Passing none clears the id again, so callers must be ready for a notification without one.
    void SetId(std::optional<std::int32_t> value) override { id_ = value; }
    std::string Title() const override { return title_; }
    void SetTitle(std::string value) override { title_ = std::move(value); }
    std::string Body() const override { return body_; }
    void SetBody(std::string value) override { body_ = std::move(value); }
    // Not supported: reads as none, writes are ignored.
    std::optional<std::string> Subtitle() const override { return std::nullopt; }
    void SetSubtitle(std::optional<std::string>) override {}
    std::string Data() const override { return data_; }
    void SetData(std::string value) override { data_ = std::move(value); }
    std::string Group() const override { return group_; }
    void SetGroup(std::string value) override { group_ = std::move(value); }
    std::optional<int> BadgeNumber() const override { return badgeNumber_; }
    // Stored without a range check: -3 reads back as -3, and none is kept as none.
    void SetBadgeNumber(std::optional<int> value) override { badgeNumber_ = value; }
    bool ShouldAutoCancel() const override { return shouldAutoCancel_; }
    void SetShouldAutoCancel(bool value) override { shouldAutoCancel_ = value; }
    std::optional<LocalTime> DeliveryTime() const override { return deliveryTime_; }
    // Independent of SetAfterTime: setting one does not clear the other, so both can hold a value
    // at once and whoever reads them must decide which counts.
    void SetDeliveryTime(std::optional<LocalTime> value) override { deliveryTime_ = value; }
    std::optional<Duration> AfterTime() const override { return afterTime_; }
    void SetAfterTime(std::optional<Duration> value) override { afterTime_ = value; }
    bool AutoClear() const override { return autoClear_; }
    void SetAutoClear(bool value) override { autoClear_ = value; }
    std::string Tag() const override { return tag_; }
    void SetTag(std::string value) override { tag_ = std::move(value); }
    bool Scheduled() const override { return scheduled_; }
    std::string SmallIcon() const override { return smallIcon_; }
    void SetSmallIcon(std::string value) override { smallIcon_ = std::move(value); }
    std::string LargeIcon() const override { return largeIcon_; }
    void SetLargeIcon(std::string value) override { largeIcon_ = std::move(value); }

    // The platform accepted it.
    void OnScheduled() { scheduled_ = true; }

private:
    std::optional<std::int32_t> id_;
    std::string title_, body_, data_, group_, tag_, smallIcon_, largeIcon_;
    // Starts as a present zero, not as none, unlike the other optional fields: a test for a value
    // succeeds on a new notification.
    std::optional<int> badgeNumber_ = 0;
    bool shouldAutoCancel_ = false;
    std::optional<LocalTime> deliveryTime_;
    std::optional<Duration> afterTime_;
    bool autoClear_ = false;
    // Goes from false to true in OnScheduled and is not reset by any method of this class, so it
    // tells that the notification was once accepted, not that it is still waiting.
    bool scheduled_ = false;
};

} // namespace framework::notifications
