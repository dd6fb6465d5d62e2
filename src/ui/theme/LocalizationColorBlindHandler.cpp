#include "ui/theme/LocalizationColorBlindHandler.h"

#include "core/di/DiContainer.h"
#include "foundation/localization/LocalizedText.h"
#include "ui/theme/ThemeService.h"

namespace foundation {

void LocalizationColorBlindHandler::Construct(core::Optional<ui::ThemeService> themeService) {
    if (!themeService) return;
    const bool live = isActiveAndEnabled();
    if (live) OnDisable();
    themeService_ = themeService.Ptr();
    if (live) OnEnable();
}

void LocalizationColorBlindHandler::InjectFrom(core::DiContainer& container) {
    container.Inject(*this);
}

void LocalizationColorBlindHandler::Apply(bool colorBlind) {
    if (!localizedText && !localizedText.IsDestroyed()) localizedText = GetComponent<LocalizedText>();
    if (auto* text = localizedText.Get()) text->SetVariable(VariableName, colorBlind);
}

void LocalizationColorBlindHandler::OnEnable() {
    if (!themeService_) return;
    if (themeHandle_ == 0)
        themeHandle_ =
            themeService_->OnThemeChanged.Add([this](ui::ThemeType, bool colorBlind) { Apply(colorBlind); });
    Apply(themeService_->IsColorBlindModeEnabled());
}

void LocalizationColorBlindHandler::OnDisable() {
    if (themeService_ && themeHandle_ != 0) themeService_->OnThemeChanged.Remove(themeHandle_);
    themeHandle_ = 0;
}

} // namespace foundation
