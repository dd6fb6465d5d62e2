/*
 * Builds the store links and presents the confirmation as a forced or an optional update. Init
 * reads the configs and settings stored by Construct, so injection has to come before the popup's
 * first start.
 */
#include "ui/framework/ForceUpdatePopup.h"

#include "core/di/DiContainer.h"
#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"

namespace framework {

void ForceUpdatePopup::Construct(core::Optional<KorvelFrameworkConfigs> configs,
                                 core::Optional<KorvelFrameworkSettings> settings) {
    configs_ = configs.Ptr();
    settings_ = settings.Ptr();
}

// The base's InjectFrom calls this after storing the signal bus; here the container fills what
// this class adds.
void ForceUpdatePopup::InjectPopup(core::DiContainer& container) {
    container.Inject(*this);
}

void ForceUpdatePopup::Init() {
    // Missing settings or a missing id give an empty string, and the Apple link then ends in a
    // bare "id".
    const std::string appleId = settings_ && settings_->AppleStoreId ? *settings_->AppleStoreId : std::string();
    storeLink_ = KorvelPlatformSpecificString(
        std::string("https://") + AppleStoreHost + "/us/app/id" + appleId,
        std::string("https://") + GooglePlayHost + "/store/apps/details?id=" + engine::Application::identifier());

    // Absent configs or absent data count as not forced, so the player gets the optional wording
    // and the reject button.
    const auto data = configs_ ? configs_->Data() : nullptr;
    const bool forced = data && data->ForceToUpdate();
    if (forced)
        Initialize([this] { OpenStore(); }, [] {}, std::string(RequiredTitle), std::string(RequiredDescription));
    else
        Initialize([this] { OpenStore(); }, {}, std::string(AvailableTitle), std::string(AvailableDescription));
    if (rejectButton) rejectButton->gameObject().SetActive(!forced);
    if (confirmButton) confirmButton->gameObject().SetActive(true);
}

// Unlike the base version this does not call Close; a reject click still uses the base handler,
// which does.
void ForceUpdatePopup::OnConfirmButtonClicked() {
    if (ConfirmButtonAction) ConfirmButtonAction();
}

void ForceUpdatePopup::OpenStore() const {
    engine::Application::OpenURL(storeLink_.Value());
}

} // namespace framework
