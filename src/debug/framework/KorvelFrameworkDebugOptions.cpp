/*
 * Fills the option list with callbacks that look up a framework service when they are pressed and
 * pass the request on. Most options go through Gateway and RequireService, so a missing gateway or
 * service fails that press and not the construction of the panel. The two rating options test for
 * their service themselves and log a line instead. Ads and the notification test run as tasks
 * stored in members, so a press returns without waiting for their end.
 */
#include "debug/framework/KorvelFrameworkDebugOptions.h"

#include <chrono>
#include <limits>
#include <stdexcept>

#include "core/time/DeviceClock.h"
#include "debug/options/RequireService.h"
#include "engine/app/Clipboard.h"
#include "engine/prefs/PlayerPrefs.h"
#include "facade/gateway/IKorvelFrameworkGateway.h"
#include "framework/common/PreferenceUtils.h"
#include "framework/logging/KorvelLog.h"

namespace debug {

namespace {

void Log(const std::string& message) {
    framework::KorvelLog::Log(KorvelFrameworkDebugOptions::TAG, message);
}

} // namespace

KorvelFrameworkDebugOptions::KorvelFrameworkDebugOptions(std::shared_ptr<framework::IKorvelFrameworkGateway> gateway,
                                                         std::function<bool()> showBillingPopup)
    : gateway_(std::move(gateway)), showBillingPopup_(std::move(showBillingPopup)) {
    // The provider is fetched anew at each use, so the callbacks hold no ad service of their own.
    // They capture this, which ties the options to the address of this object: it must stay in
    // place for as long as they can be called.
    auto ad = [this]() -> framework::ads::IAdProvider& { return RequireService(Gateway().Services().Ad(), "ad"); };
    // A forced ad's answer is not waited for; finished ones are let go at the next press.
    auto keep = [this](core::Task<bool> task) {
        std::erase_if(forcedAds_, [](const core::Task<bool>& t) { return t.IsCompleted(); });
        forcedAds_.push_back(std::move(task));
    };
    // PortfolioName is edited in the public field and read when ShowPortfolio is pressed, so a
    // changed name counts from the next press.
    options_ = {
        FlagOption("Ads", "IsRewardedSkipped", [ad] { return ad().IsRewardedSkipped(); },
                   [ad](bool v) { ad().SetIsRewardedSkipped(v); }),
        FlagOption("Ads", "IsInterstitialSkipped", [ad] { return ad().IsInterstitialSkipped(); },
                   [ad](bool v) { ad().SetIsInterstitialSkipped(v); }),
        ButtonOption("Ads", "ShowBanner", [ad] { ad().ShowBanner(); }),
        ButtonOption("Ads", "HideBanner", [ad] { ad().HideBanner(); }),
        ButtonOption("Ads", "ShowInterstitial", [ad, keep] { keep(ad().ForceToShowInterstitial()); }),
        ButtonOption("Ads", "ShowAppOpen", [ad, keep] { keep(ad().ForceToShowAppOpen()); }),
        ButtonOption("Ads", "ShowRewarded", [ad, keep] { keep(ad().ShowRewarded("", nullptr)); }),
        TextOption("Ads", "PortfolioName", [this] { return PortfolioName; },
                   [this](const std::string& v) { PortfolioName = v; }),
        ButtonOption("Ads", "ShowPortfolio",
                     [this, ad] { ad().ShowPortfolio(PortfolioName, nullptr, nullptr, nullptr); }),
        ButtonOption("Billing", "ShowBillingPopup", [this] { ShowBillingPopup(); }),
        ButtonOption("Sondel", "GetSondelAccountId", [this] { GetSondelAccountId(); }),
        ButtonOption("Sondel", "ClearSaveAllData", [this] { ClearSaveAllData(); }),
        ButtonOption("Sondel", "ClearSaveGameData", [this] { ClearSaveGameData(); }),
        ButtonOption("Framework", "TestNotification", [this] { TestNotification(); }),
        ButtonOption("Framework", "Restart", [this] { Restart(); }),
        ButtonOption("Rating", "ShowRating", [this] { ShowRating(); }),
        ButtonOption("Rating", "ForceShowRating", [this] { ForceShowRating(); }),
    };
}

framework::IKorvelFrameworkGateway& KorvelFrameworkDebugOptions::Gateway() const {
    return RequireService(gateway_, "framework gateway");
}

void KorvelFrameworkDebugOptions::ShowBillingPopup() {
    // The callback is tested first because calling an empty std::function throws; a missing
    // callback and one that returns false end in the same error line.
    if (!showBillingPopup_ || !showBillingPopup_())
        framework::KorvelLog::LogError(TAG, "Billing debug popup prefab is not registered in KorvelPopupHandler.");
}

void KorvelFrameworkDebugOptions::GetSondelAccountId() {
    // A session without an account id gives an empty string, which is handed to the clipboard and
    // the log like a real one.
    const auto id = RequireService(Gateway().Services().Session(), "session").GetSondelAccountId().value_or("");
    engine::Clipboard::SetText(id);
    Log("Sondel account id copied to clipboard successfully!\nSondel Account Id: " + id);
}

void KorvelFrameworkDebugOptions::ClearSaveAllData() {
    engine::PlayerPrefs::DeleteAll();
    // Saving right after the deletion means the cleared state does not wait for a later save.
    engine::PlayerPrefs::SaveNow();
    Log("Save data cleared successfully!");
}

void KorvelFrameworkDebugOptions::ClearSaveGameData() {
    // In contrast to ClearSaveAllData, this leaves the choice of keys to PreferenceUtils, which
    // keeps the protected ones.
    framework::PreferenceUtils::ClearPreferencesExceptProtected();
    Log("Game data cleared successfully!");
}

void KorvelFrameworkDebugOptions::TestNotification() {
    // Checked now, so a missing service fails the press and not only the background work.
    RequireService(Gateway().Services().Notification(), "notification");
    // The member keeps the task after the press has returned, which is what notificationTest hands
    // out; another press replaces it with the new run.
    notificationTest_ = RunTestNotification();
}

core::Task<void> KorvelFrameworkDebugOptions::RunTestNotification() {
    // The handle is a local of the coroutine, so it is kept across the wait for the permission
    // answer and used again afterwards.
    auto notifications = Gateway().Services().Notification();
    const bool granted = co_await notifications->RequestAuthorization();
    // A refusal is a normal outcome here: it is logged and the task ends without creating a
    // notification.
    if (!granted) {
        Log("Notification permission was not granted. Test notifications won't be scheduled.");
        co_return;
    }
    Log("Notification permission granted. Scheduling test notifications...");
    // A null from CreateNotification skips this notification alone; the second one is still tried.
    if (auto first = notifications->CreateNotification()) {
        first->SetTitle("Test Notification #1");
        first->SetBody("This notification should appear in 5 seconds.");
        // An absolute UTC time, worked out after the permission answer, so time spent on that
        // question does not use up the five seconds.
        first->SetDeliveryTime(core::DeviceClock::Current().utcNow() + std::chrono::seconds(5));
        first->SetAutoClear(true);
        first->SetTag("TestNotificationImmediate");
        (void)notifications->ScheduleNotification(first);
    }
    if (auto second = notifications->CreateNotification()) {
        second->SetTitle("Test Notification #2 (Queue Mode)");
        second->SetBody("This will appear 15 seconds after the app has gone to background.");
        // A delay and not a point in time, because the moment it counts from, the app going to the
        // background, is not known yet.
        second->SetAfterTime(std::chrono::seconds(15));
        second->SetAutoClear(true);
        second->SetTag("TestNotificationQueued");
        (void)notifications->RegisterQueueNotification(second);
    }
    Log("Successfully created two test notifications:\n  #1 ~5 seconds from now (foreground or background)\n"
        "  #2 ~15 seconds after the app is minimized.");
}

void KorvelFrameworkDebugOptions::ShowRating() {
    // The gateway pointer is tested directly instead of through Gateway, which would fail the
    // press. A missing gateway, a missing service and one that is not ready all lead to the same
    // log line.
    auto rating = gateway_ ? gateway_->Services().Rating() : nullptr;
    if (!rating || !rating->IsReady()) {
        Log("Rating service is not ready.");
        return;
    }
    // The argument is the largest 32-bit integer, 2147483647, so no 32-bit limit it is compared
    // with can be higher. The service can still answer false, and the log then says so.
    if (rating->OnReadyToShowRating(std::numeric_limits<std::int32_t>::max()))
        Log("Rating dialog shown.");
    else
        Log("Rating dialog was NOT shown (conditions not met or all thresholds already fired).");
}

// Has the same guards as ShowRating but skips the OnReadyToShowRating question and its yes or no
// answer, so the log reports the request and not a result.
void KorvelFrameworkDebugOptions::ForceShowRating() {
    auto rating = gateway_ ? gateway_->Services().Rating() : nullptr;
    if (!rating || !rating->IsReady()) {
        Log("Rating service is not ready.");
        return;
    }
    rating->ForceShow();
    Log("Force showing rating dialog.");
}

void KorvelFrameworkDebugOptions::Restart() {
    // There is no fallback here: without a gateway the press fails like the other options that
    // need one.
    Gateway().Restart();
}

} // namespace debug
