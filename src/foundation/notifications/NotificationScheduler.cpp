#include "foundation/notifications/NotificationScheduler.h"

#include <cstdio>
#include <exception>

#include <fmt/format.h>

#include "core/di/DiContainer.h"
#include "core/log/Log.h"
#include "engine/loop/FrameLoop.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/locator/KorvelFrameworkWrapper.h"
#include "foundation/utils/CollectionHelpers.h"

namespace foundation {

namespace {
using namespace std::chrono;
using Ticks = duration<std::int64_t, std::ratio<1, 10000000>>;

int UtcOffsetSeconds() {
    return engine::FrameLoop::Current().clock().utcOffsetSeconds();
}

std::string FormatWallClock(NotificationScheduler::LocalTime time) {
    const auto secs = floor<seconds>(time);
    const auto days = floor<std::chrono::days>(secs);
    const year_month_day ymd{days};
    const hh_mm_ss<seconds> hms{secs - days};
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", static_cast<int>(ymd.year()),
                       static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                       hms.hours().count(), hms.minutes().count(), hms.seconds().count());
}
} // namespace

void NotificationScheduler::Construct(core::Optional<LocalizationService> localizationService) {
    localizationService_ = localizationService;
    // Reminders of earlier runs are stale once the player is back.
    if (auto provider = Provider()) provider->CancelAllNotifications();
}

void NotificationScheduler::InjectFrom(core::DiContainer& container) {
    container.Inject(*this);
}

std::shared_ptr<framework::notifications::INotificationProvider> NotificationScheduler::Provider() const {
    if (provider_) return provider_;
    auto gateway = KorvelFrameworkWrapper::KorvelFrameworkGateway();
    return gateway ? gateway->Services().Notification() : nullptr;
}

std::string NotificationScheduler::FormatLocalTime(LocalTime localTime, int utcOffsetSeconds) {
    const auto ticks = floor<Ticks>(localTime);
    const auto secs = floor<seconds>(ticks);
    const auto fraction = (ticks - secs).count();
    const int offsetMinutes = (utcOffsetSeconds < 0 ? -utcOffsetSeconds : utcOffsetSeconds) / 60;
    return fmt::format("{}.{:07}{}{:02}:{:02}", FormatWallClock(localTime).replace(10, 1, "T"), fraction,
                       utcOffsetSeconds < 0 ? '-' : '+', offsetMinutes / 60, offsetMinutes % 60);
}

bool NotificationScheduler::ParseLocalTime(const std::string& text, LocalTime& utc) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, oh = 0, om = 0, consumed = 0;
    char fraction[16] = {0};
    char sign = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d.%15[0-9]%c%2d:%2d%n", &y, &mo, &d, &h, &mi, &s,
                    fraction, &sign, &oh, &om, &consumed) != 10 ||
        static_cast<std::size_t>(consumed) != text.size() || (sign != '+' && sign != '-'))
        return false;
    const year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    if (!date.ok() || h > 23 || mi > 59 || s > 59 || oh > 14 || om > 59) return false;
    std::string digits(fraction);
    digits.resize(7, '0');
    const auto wallClock =
        sys_days{date} + hours{h} + minutes{mi} + seconds{s} + Ticks{std::stoll(digits.substr(0, 7))};
    const auto offset = hours{oh} + minutes{om};
    utc = time_point_cast<system_clock::duration>(sign == '+' ? wallClock - offset : wallClock + offset);
    return true;
}

NotificationScheduler::LocalTime NotificationScheduler::LastNotificationTime() {
    if (!engine::PlayerPrefs::HasKey(kLastNotificationTimeKey)) return LocalTime::min();
    const std::string text = engine::PlayerPrefs::GetString(kLastNotificationTimeKey);
    LocalTime utc;
    if (!ParseLocalTime(text, utc)) {
        core::Log::Warning("LastNotificationTime is unreadable; treating it as never");
        return LocalTime::min();
    }
    return utc + seconds(UtcOffsetSeconds());
}

void NotificationScheduler::SetLastNotificationTime(LocalTime localTime) {
    engine::PlayerPrefs::SetString(kLastNotificationTimeKey, FormatLocalTime(localTime, UtcOffsetSeconds()));
    engine::PlayerPrefs::Save();
}

namespace {
// Fractional minutes since the last scheduling; very large when there was none.
double MinutesSinceLast() {
    const auto last = NotificationScheduler::LastNotificationTime();
    if (last == NotificationScheduler::LocalTime::min()) return 1e12;
    return duration<double, std::ratio<60>>(engine::Time::localNow() - last).count();
}
} // namespace

bool NotificationScheduler::CanSendNotification() const {
    return MinutesSinceLast() >= minutesThreshold;
}

void NotificationScheduler::OnApplicationPause(bool pauseStatus) {
    const double elapsed = MinutesSinceLast();
    if (elapsed < minutesThreshold) {
        core::Log::Info(fmt::format("Notification is not allowed to send yet. Please wait for {} minutes.",
                                    minutesThreshold - elapsed));
        return;
    }
    if (!pauseStatus) return;
    SetLastNotificationTime(engine::Time::localNow());
    ScheduleNotifications();
}

std::int32_t NotificationScheduler::ShuffleSeed(int utcMinute) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(utcMinute) * 123456789u);
}

NotificationScheduler::LocalTime NotificationScheduler::CalculateNextClosestTime(LocalTime now, int hour,
                                                                                 int min) {
    const auto today = floor<days>(now);
    const hh_mm_ss<minutes> clock{floor<minutes>(now - today)};
    const int nowHour = static_cast<int>(clock.hours().count());
    const int nowMinute = static_cast<int>(clock.minutes().count());
    const bool passed = hour < nowHour || (hour == nowHour && min < nowMinute);
    return today + (passed ? days{1} : days{0}) + hours{hour} + minutes{min};
}

std::string NotificationScheduler::Localize(const std::string& key) const {
    if (!localizationService_ || key.empty()) return key;
    std::string text = localizationService_->GetLocalizedString(key, "UI");
    return text.empty() ? key : text;
}

void NotificationScheduler::Schedule(const NotificationDetail& detail, LocalTime deliveryTime) {
    const std::string title = Localize(detail.Title);
    const std::string body = Localize(detail.Description);
    auto provider = Provider();
    auto notification = provider ? provider->CreateNotification() : nullptr;
    if (notification) {
        notification->SetTitle(title);
        notification->SetBody(body);
        notification->SetDeliveryTime(deliveryTime);
        provider->ScheduleNotification(notification);
    } else {
        core::Log::Warning("No notification platform: '" + detail.Title + "' was not scheduled");
        return;
    }
    core::Log::Info(
        fmt::format("Notification {} : {} scheduled for {}", title, body, FormatWallClock(deliveryTime)));
}

void NotificationScheduler::ScheduleNotifications() {
    const auto utcNow = engine::Time::utcNow();
    const int utcMinute = static_cast<int>(floor<minutes>(utcNow - floor<hours>(utcNow)).count());
    Shuffle(notifications, ShuffleSeed(utcMinute));

    const LocalTime now = engine::Time::localNow();
    for (std::size_t i = 0; i < notifications.size(); ++i) {
        if (i >= deliveryTimeInMinutes.size()) {
            core::Log::Error(
                fmt::format("Notification scheduling stopped: no delivery time for text {} of {}", i + 1,
                            notifications.size()));
            return;
        }
        Schedule(notifications[i], now + minutes(deliveryTimeInMinutes[i]));
    }
    for (const auto& slot : dailyNotifications) {
        if (slot.notifications.empty()) {
            core::Log::Error("Notification scheduling stopped: a daily slot has no entries");
            return;
        }
        const HourlyNotification& entry = slot.ChooseRandom();
        Schedule(entry, CalculateNextClosestTime(now, entry.hour, entry.minute));
    }
}

} // namespace foundation
