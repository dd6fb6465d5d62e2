/*
 * Renews the push token when it is due and keeps the device subscribed to its topics. Initialize
 * hooks the handlers and starts InitAsync, which runs in strict order: server time, month check,
 * token deletion, new token, topic requests, saved date. An exit before the end leaves the date as
 * it was, so the next Initialize checks again. InitAsync does not await its topic requests; Report
 * logs how each one ended. A language change takes its own path through MoveLocaleTopic.
 */
#include "social/CloudMessagingService.h"

#include <fmt/format.h>

#include "cloud/ITimeController.h"
#include "cloud/IUserController.h"
#include "core/log/Log.h"
#include "core/signals/SignalBus.h"
#include "core/tasks/Settle.h"
#include "engine/app/Application.h"
#include "foundation/application/ApplicationService.h"
#include "foundation/config/StandardSetupConfigs.h"
#include "foundation/data/DataService.h"
#include "foundation/localization/LocaleChangedSignal.h"
#include "foundation/localization/LocalizationService.h"
#include "foundation/locator/ServerTime.h"
#include "services/firebase/Messaging.h"

namespace social {
namespace {

using Messaging = services::firebase::FirebaseMessaging;
using Clock = std::chrono::system_clock;

// Logs the outcome of one topic request when it has finished; other requests go on either way.
core::Task<void> Report(core::Task<void> request, std::string success, std::string failure,
                        std::function<void()> onSuccess = {}) {
    // The parameters are taken by value, because callers drop the task with Forget and their
    // temporary strings are gone while the coroutine still waits. Settle turns a failed request
    // into an outcome that can be tested, so it ends here as a warning.
    auto outcome = co_await core::Tasks::Settle(std::move(request));
    if (outcome) {
        core::Log::Info(success);
        if (onSuccess) onSuccess();
    } else {
        core::Log::Warning(failure + outcome.ErrorText());
    }
}

} // namespace

Clock::time_point AddOneMonth(Clock::time_point date) {
    using namespace std::chrono;
    const auto day = floor<days>(date);
    const auto timeOfDay = date - day;
    year_month_day ymd{day};
    year_month_day next = ymd + months{1};
    // Adding months carries the year but keeps the day number, so the sum may be a day that does
    // not exist: 31 January 2023 10:00 gives 31 February, which becomes 28 February 2023 10:00.
    if (!next.ok()) next = year_month_day_last{next.year(), month_day_last{next.month()}};
    return sys_days{next} + timeOfDay;
}

std::vector<std::string> TopicList(const std::string& list) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        // Each round takes the text up to the next comma and continues behind it. For "en,de" the
        // comma is at 2, the first piece is "en", the next search starts at 3 and finds none, so
        // the rest, "de", is the last piece.
        const auto comma = list.find(',', start);
        pieces.push_back(list.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (pieces.empty() || pieces.front().empty()) return {};
    return pieces;
}

CloudMessagingService::CloudMessagingService(std::shared_ptr<cloud::IUserController> userController,
                                             std::shared_ptr<cloud::ITimeController> timeController,
                                             std::shared_ptr<foundation::DataService> dataService,
                                             std::shared_ptr<foundation::LocalizationService> localization,
                                             std::shared_ptr<core::SignalBus> signalBus,
                                             std::shared_ptr<foundation::StandardSetupConfigs> configs)
    : userController_(std::move(userController)), timeController_(std::move(timeController)),
      dataService_(std::move(dataService)), localization_(std::move(localization)), signalBus_(std::move(signalBus)),
      configs_(std::move(configs)) {}

std::string CloudMessagingService::AppVersion() const {
    return engine::Application::version();
}

void CloudMessagingService::Initialize() {
    if (Messaging::TokenRegistrationOnInitEnabled()) Messaging::SetTokenRegistrationOnInitEnabled(false);
    // Initialize may run more than once: the flag keeps the two messaging handlers from being
    // added again, which would handle each token twice.
    if (!handlersRegistered_) {
        handlersRegistered_ = true;
        KeepForLifetime(Messaging::TokenReceived().Add([this](const std::string& token) { OnTokenReceived(token); }));
        KeepForLifetime(Messaging::MessageReceived().Add([](const services::firebase::MessagingMessage& message) {
            core::Log::Info("Received a new message from: " + message.From);
        }));
    }
    // Held once: a new subscription replaces the earlier one.
    if (signalBus_)
        localeSubscription_ = signalBus_->Subscribe<foundation::LocaleChangedSignal>(
            [this](const foundation::LocaleChangedSignal& signal) { OnLocalCodeChanged(signal); });
    renewal_ = InitAsync();
}

core::Task<void> CloudMessagingService::InitAsync() {
    if (!foundation::ApplicationService::HasInternetReachability()) co_return;
    auto lifetime = LifetimeToken();
    auto read = timeController_->GetServerTime(lifetime);
    auto time = co_await core::Tasks::Settle(std::move(read));
    // The service may have ended during the wait, so the token is checked after each one before a
    // member is used again.
    if (lifetime.IsCancellationRequested()) co_return;
    if (!time || !time.Value()) {
        core::Log::Warning("CloudMessagingService Server Time is null");
        co_return;
    }
    const auto serverDate = time.Value()->ServerDate();
    const auto lastRenewal = dataService_->LastTokenRefreshDate().ToUtc();
    // The renewal is due once the saved date plus a month is no longer ahead of the server's
    // clock. Saved on 31 January 2023 at 10:00, it is skipped until 28 February 10:00 and goes on
    // from exactly that moment.
    if (AddOneMonth(lastRenewal) > serverDate) {
        core::Log::Info("CloudMessagingService last token Recieved date is closer than one month");
        co_return;
    }
    // The old token goes first so that GetTokenAsync has to obtain a new one. A failed deletion
    // ends the check with the saved date untouched.
    auto deletion = Messaging::DeleteTokenAsync();
    auto deleted = co_await core::Tasks::Settle(std::move(deletion));
    if (lifetime.IsCancellationRequested()) co_return;
    if (!deleted) {
        core::Log::Warning("CloudMessagingService InitAsync: " + deleted.ErrorText());
        co_return;
    }
    auto fetch = Messaging::GetTokenAsync();
    auto fetched = co_await core::Tasks::Settle(std::move(fetch));
    if (lifetime.IsCancellationRequested()) co_return;
    if (!fetched) {
        core::Log::Warning("CloudMessagingService InitAsync: " + fetched.ErrorText());
        co_return;
    }
    const std::string version = AppVersion();
    const std::string previous = dataService_->LastSubscribedAppVersion();
    // The earlier version's topic is left only if one was stored and it differs: from 1.4 to 1.5
    // the device leaves 1.4 and joins 1.5, while with an unchanged version it just subscribes
    // again.
    if (!previous.empty() && previous != version)
        Report(Messaging::UnsubscribeAsync(previous), "Unsubscrbing from version topic {" + previous + "}",
               "Unsubscribing from version topic {" + previous + "} failed. Error: ")
            .Forget();
    auto data = dataService_;
    Report(Messaging::SubscribeAsync(version), "subscribed to version topic", "version topic subscription failed. Error: ",
           [data, version, lifetime] {
               // Stored only after the subscription has succeeded, so the value names a topic that
               // was really joined and can be left later. The callback holds the data service and
               // not this object, which may be gone by then.
               if (!lifetime.IsCancellationRequested()) data->SetLastSubscribedAppVersion(version);
           })
        .Forget();
    Report(Messaging::SubscribeAsync("leaderboard"), "subscribed to leaderboard topic",
           "leaderboard subscription failed. Error: ")
        .Forget();
    const std::string locale = localization_ ? localization_->CurrentLocaleCode() : std::string();
    Report(Messaging::SubscribeAsync(locale), "subscribed to CurrentLocaleCode topic {" + locale + "} topic",
           "CurrentLocaleCode topic subscription failed. Error: ")
        .Forget();
    const auto config = configs_ ? configs_->Data() : nullptr;
    // With no configuration the list is empty and neither loop runs. The requests do not wait for
    // each other, so one topic's failure does not hold back the rest.
    for (const auto& topic : TopicList(config ? config->Topics() : std::string())) {
        core::Log::Info("Subscrbing remote topic: " + topic);
        Report(Messaging::SubscribeAsync(topic), "subscribed to remote topic {" + topic + "}",
               "remote topic + {" + topic + "} subscription failed. Error: ")
            .Forget();
    }
    for (const auto& topic : TopicList(config ? config->UnsubscribeTopics() : std::string())) {
        core::Log::Info("Unsubscrbing from remote topic: " + topic);
        Report(Messaging::UnsubscribeAsync(topic), "Unsubscrbing to remote topic {" + topic + "}",
               "remote topic + {" + topic + "} Unsubscrbtion failed. Error: ")
            .Forget();
    }
    // Reached only with a new token in hand. The date does not depend on the topic requests, which
    // may still be running.
    dataService_->SetLastTokenRefreshDate(foundation::SavedDate::FromUtc(serverDate));
}

void CloudMessagingService::OnLocalCodeChanged(const foundation::LocaleChangedSignal& signal) {
    if (!foundation::ApplicationService::HasInternetReachability()) return;
    locale_ = MoveLocaleTopic(signal.preLocaleCode, signal.localeCode);
}

core::Task<void> CloudMessagingService::MoveLocaleTopic(std::string previous, std::string current) {
    if (!previous.empty())
        Report(Messaging::UnsubscribeAsync(previous), "Unsubscribing from preLocaleCode topic {" + previous + "}",
               "Unsubscribing from preLocaleCode topic {" + previous + "} failed. Error: ")
            .Forget();
    // Only the new language's subscription is awaited, so LocaleTask ends with it whether or not
    // the old topic has been left yet.
    auto subscribe = Report(Messaging::SubscribeAsync(current), "Subscribe to currentLocalCode topic {" + current + "}",
                            "Subscribe to currentLocalCode topic {" + current + "} failed. Error: ");
    co_await subscribe;
}

void CloudMessagingService::OnTokenReceived(const std::string& token) {
    token_ = token;
    if (userController_) userController_->SetCloudMessagingToken(token).Forget();
    // The token is the device's address for pushes: it stays out of the log.
    core::Log::Info("CloudMessagingService: a registration token was received");
}

} // namespace social
