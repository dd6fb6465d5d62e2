/*
 * Copies the theme service's colour-blind flag into a text variable, on enabling and at each theme
 * change. Injection and enabling may come in either order: whichever is second makes the
 * subscription.
 */
#include "ui/theme/LocalizationColorBlindHandler.h"

#include "core/di/DiContainer.h"
#include "foundation/localization/LocalizedText.h"
#include "ui/theme/ThemeService.h"

namespace foundation {

void LocalizationColorBlindHandler::Construct(core::Optional<ui::ThemeService> themeService) {
    if (!themeService) return;
    const bool live = isActiveAndEnabled();
    if (live) ReleaseWhileEnabled(); // the old source's subscription goes; OnEnable follows the new one
    themeService_ = themeService.Ptr();
    if (live) OnEnable();
}

void LocalizationColorBlindHandler::InjectFrom(core::DiContainer& container) {
    container.Inject(*this);
}

void LocalizationColorBlindHandler::Apply(bool colorBlind) {
    // Looks on the same object only if no text was ever set; a destroyed one is not replaced.
    if (!localizedText && !localizedText.IsDestroyed()) localizedText = GetComponent<LocalizedText>();
    if (auto* text = localizedText.Get()) text->SetVariable(VariableName, colorBlind);
}

void LocalizationColorBlindHandler::OnEnable() {
    if (!themeService_) return;
    KeepWhileEnabled(
        themeService_->OnThemeChanged.Add([this](ui::ThemeType, bool colorBlind) { Apply(colorBlind); }));
    // Sets the present flag now, without waiting for the next change.
    Apply(themeService_->IsColorBlindModeEnabled());
}

} // namespace foundation
