#pragma once
// The main scene's options on the developer panel: scene switching, sign-in and sign-out, account
// deletion, cache, preference and save clearing, time scale, the log filter, the gem balance and the
// rating prompt.
#include <memory>
#include <vector>

#include "core/tasks/Task.h"
#include "debug/options/DebugOption.h"

namespace cloud {
class IAuthenticationService;
}
namespace economy {
class CurrencyScriptable;
}
namespace foundation {
class SaveService;
class SceneService;
} // namespace foundation
namespace framework {
class IKorvelFrameworkGateway;
}

namespace debug {

class DebugOptionsStandardSetupMainScene final : public DebugOptionSet {
public:
    static constexpr const char* ForceLocalSetKey = "KorvelStandardSetup.DebugOptions.ForceLocalSet";

    DebugOptionsStandardSetupMainScene(std::shared_ptr<foundation::SaveService> saveService,
                                       std::shared_ptr<foundation::SceneService> sceneService,
                                       std::shared_ptr<cloud::IAuthenticationService> authService,
                                       std::shared_ptr<framework::IKorvelFrameworkGateway> gateway,
                                       std::shared_ptr<economy::CurrencyScriptable> gemCurrency = nullptr);

    void ClearCache();
    void ClearPreferences();
    void DeleteSave();
    // 100 gems, flown from the canvas's centre to the gem counter when one is on screen.
    void AddCurrencyWithAnimation();
    // The work started by the last press of each asynchronous option.
    const std::vector<core::Task<void>>& running() const { return running_; }

private:
    void Start(core::Task<void> task);
    core::Task<void> SignInWith(bool google);
    void ForceShowRating();

    std::shared_ptr<foundation::SaveService> saveService_;
    std::shared_ptr<foundation::SceneService> sceneService_;
    std::shared_ptr<cloud::IAuthenticationService> authService_;
    std::shared_ptr<framework::IKorvelFrameworkGateway> gateway_;
    std::shared_ptr<economy::CurrencyScriptable> gemCurrency_;
    std::vector<core::Task<void>> running_;
};

} // namespace debug
