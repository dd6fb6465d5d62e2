#pragma once
// Asks the player to update the app. When the framework configuration forces the update, the popup
// cannot be dismissed: only its update button shows, and it opens the store page and leaves the
// popup open. Otherwise the player may go on ("later" closes it).
#include <memory>
#include <string>

#include "core/di/Inject.h"
#include "framework/config/KorvelFrameworkConfigs.h"
#include "framework/settings/KorvelFrameworkSettings.h"
#include "framework/settings/KorvelPlatformSpecific.h"
#include "ui/framework/ConfirmationPopup.h"

namespace framework {

class ForceUpdatePopup : public ConfirmationPopup {
public:
    static constexpr const char* AppleStoreHost = "apps.apple.com";
    static constexpr const char* GooglePlayHost = "play.google.com";
    static constexpr const char* RequiredTitle = "Update Required";
    static constexpr const char* RequiredDescription = "A new version of the app is required to continue.";
    static constexpr const char* AvailableTitle = "Update Available";
    static constexpr const char* AvailableDescription =
        "A new version of the app is available. Would you like to update now?";

    void Construct(core::Optional<KorvelFrameworkConfigs> configs, core::Optional<KorvelFrameworkSettings> settings);

    // The store page of both platforms as Init builds them.
    const KorvelPlatformSpecificString& StoreLink() const { return storeLink_; }
    // Only the confirm action: the store opens and the popup stays.
    void OnConfirmButtonClicked() override;

protected:
    void InjectPopup(core::DiContainer& container) override;
    void Init() override;

private:
    void OpenStore() const;

    std::shared_ptr<KorvelFrameworkConfigs> configs_;
    std::shared_ptr<KorvelFrameworkSettings> settings_;
    KorvelPlatformSpecificString storeLink_;
};

} // namespace framework
