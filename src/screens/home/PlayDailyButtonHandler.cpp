/*
 * Runs the text routine once at start and again on each language switch; the routine only counts
 * its runs, which TextRefreshes reports.
 */
#include "screens/home/PlayDailyButtonHandler.h"

#include "core/di/DiContainer.h"
#include "foundation/localization/LocalizationService.h"
#include "foundation/root/ContainerInjection.h"

namespace screens {

void PlayDailyButtonHandler::Construct(core::Optional<foundation::LocalizationService> localizationService) {
    foundation::TakeIfGiven(localizationService_, localizationService);
}

void PlayDailyButtonHandler::InjectFrom(core::DiContainer& container) {
    BaseButton::InjectFrom(container);
    container.Inject(*this);
}

void PlayDailyButtonHandler::Start() {
    if (localizationService_ && localizationService_->settings()) {
        // Captured instead of a bare pointer: a language switch that arrives after the button is
        // destroyed finds no button and does nothing.
        engine::ObjectRef<PlayDailyButtonHandler> self(this);
        KeepUntilDestroyed(localizationService_->settings()->SelectedLocaleChanged.Add([self](const std::string&) {
            if (auto* button = self.Get()) button->SetPlayButtonText();
        }));
    }
    SetPlayButtonText();
}

// The label is the layout's (a localized caption of its own): nothing to fill in.
void PlayDailyButtonHandler::SetPlayButtonText() { ++textRefreshes_; }

} // namespace screens
