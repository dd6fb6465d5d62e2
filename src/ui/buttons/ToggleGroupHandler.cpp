/*
 * Keeps one language toggle selected and the game's locale in step with it. FindAndSetToggle has
 * to run before RevertLocale can do anything: it records the locale to return to, then selects the
 * matching entry through SetActiveToggle, which updates the old and new toggles and sets the
 * locale.
 */
#include "ui/buttons/ToggleGroupHandler.h"

#include "core/di/DiContainer.h"
#include "core/log/Log.h"
#include "foundation/localization/LocalizationService.h"
#include "foundation/root/ContainerInjection.h"
#include "ui/buttons/BaseToggleButton.h"

namespace ui {

void ToggleGroupHandler::Construct(core::Optional<foundation::LocalizationService> locService) {
    foundation::TakeIfGiven(localizationService, locService);
}

void ToggleGroupHandler::InjectFrom(core::DiContainer& container) {
    container.Inject(*this);
}

void ToggleGroupHandler::FindAndSetToggle() {
    if (!localizationService) return;
    preLocaleCode = localizationService->CurrentLocaleCode();
    for (std::size_t i = 0; i < toggles.size(); ++i) {
        // With duplicate codes the first entry wins; with no match the selection is left as it
        // was.
        if (toggles[i].localeCode == preLocaleCode) {
            SetActiveToggle(static_cast<int>(i));
            return;
        }
    }
}

void ToggleGroupHandler::SetActiveToggle(int toggleIndex) {
    if (toggleIndex < 0 || toggleIndex >= static_cast<int>(toggles.size())) return;
    if (toggleIndex == currentIndex_) return;
    if (currentIndex_ >= 0) {
        // The old toggle is released before currentIndex_ moves on, since the index is the only
        // record of which one it was.
        if (auto* current = toggles[currentIndex_].toggle.Get()) {
            current->OnToggle(false);
            current->setIsInteractable(true);
        }
    }
    currentIndex_ = toggleIndex;
    auto& entry = toggles[toggleIndex];
    if (auto* selected = entry.toggle.Get()) {
        selected->OnToggle(true);
        selected->setIsInteractable(false);
    }
    if (localizationService) localizationService->SetLocale(entry.localeCode).Forget();
}

void ToggleGroupHandler::RevertLocale() {
    // An empty code means no locale has been recorded, so there is nothing to go back to.
    if (localizationService && !preLocaleCode.empty()) localizationService->SetLocale(preLocaleCode).Forget();
}

void ToggleGroupHandler::SaveLocale() {
    if (localizationService) localizationService->SaveCurrentLocale();
}

} // namespace ui
