#pragma once
// The framework's options on the developer panel: the ad tester flags and forced ads, the billing
// tester, the parent SDK's account id, clearing preferences, test notifications, the rating prompt and
// a framework restart. Each forwards to a framework service through the gateway; a missing service
// fails the option (the panel shows why), except where noted.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/tasks/Task.h"
#include "debug/options/DebugOption.h"

namespace framework {
class IKorvelFrameworkGateway;
}

namespace debug {

class KorvelFrameworkDebugOptions final : public DebugOptionSet {
public:
    static constexpr const char* TAG = "KorvelFrameworkDebugOptions";

    // `showBillingPopup` opens the billing tester and says whether it could (its template is known).
    KorvelFrameworkDebugOptions(std::shared_ptr<framework::IKorvelFrameworkGateway> gateway,
                                std::function<bool()> showBillingPopup);

    std::string PortfolioName = "PortfolioPromo.Default";

    void ShowBillingPopup();
    void GetSondelAccountId();
    void ClearSaveAllData();
    void ClearSaveGameData();
    void TestNotification();
    void ShowRating();
    void ForceShowRating();
    void Restart();

    // The background work of TestNotification (for tests that wait for it).
    const core::Task<void>& notificationTest() const { return notificationTest_; }

private:
    framework::IKorvelFrameworkGateway& Gateway() const;
    core::Task<void> RunTestNotification();

    std::shared_ptr<framework::IKorvelFrameworkGateway> gateway_;
    std::function<bool()> showBillingPopup_;
    core::Task<void> notificationTest_;
    std::vector<core::Task<bool>> forcedAds_; // shown ads, not awaited
};

} // namespace debug
