/*
 * Both sign-in callbacks end in IsSignedIn, which picks a key and writes the label once. Nothing
 * here redraws it later, so each change of state has to call in again.
 */
#include "ui/buttons/BaseAuthButton.h"

#include "core/di/DiContainer.h"
#include "engine/text/Text.h"
#include "foundation/localization/LocalizationService.h"

namespace ui {

void BaseAuthButton::Construct(core::Optional<foundation::LocalizationService> localizationService) {
    localizationService_ = localizationService.Ptr();
}

void BaseAuthButton::InjectFrom(core::DiContainer& container) {
    BaseButton::InjectFrom(container);
    container.Inject(*this);
}

void BaseAuthButton::IsSignedIn(bool signedIn) {
    auto* text = buttonText.Get();
    if (!text) return;
    const std::string& key = signedIn ? signOutText : signInText;
    // Without a localization service the label shows the raw key.
    text->setText(localizationService_ ? localizationService_->GetLocalizedString(key, TableName) : key);
}

void BaseAuthButton::OnSignIn() {
    IsSignedIn(true);
}

void BaseAuthButton::OnSignOut() {
    IsSignedIn(false);
}

} // namespace ui
