/*
 * Switches listed scene objects on or off to match the language, on enabling and again at each
 * change of the selected locale. Injection and enabling may come in either order: OnEnable does
 * nothing without a service, and Construct calls it again when the component is already live.
 */
#include "foundation/localization/LocalizationObjectActivator.h"

#include "core/di/DiContainer.h"
#include "engine/scene/GameObject.h"
#include "foundation/localization/LocalizationService.h"

namespace foundation {

void LocalizationObjectActivator::Construct(std::shared_ptr<LocalizationService> localizationService) {
    const bool live = isActiveAndEnabled();
    if (live) ReleaseWhileEnabled(); // the old source's subscription goes; OnEnable follows the new one
    localizationService_ = std::move(localizationService);
    if (live) OnEnable();
}

void LocalizationObjectActivator::InjectFrom(core::DiContainer& container) {
    container.Inject(*this);
}

void LocalizationObjectActivator::Apply(const std::string& localeCode) {
    for (const auto& entry : containers) {
        const bool show = entry.localeCode == localeCode;
        for (const auto& obj : entry.objs)
            if (auto* target = obj.Get()) target->SetActive(show);
    }
}

void LocalizationObjectActivator::OnEnable() {
    if (!localizationService_) return;
    Apply(localizationService_->CurrentLocaleCode());
    // The handler uses the code it receives, because the service updates CurrentLocaleCode only
    // after this event has fired.
    KeepWhileEnabled(localizationService_->settings()->SelectedLocaleChanged.Add(
        [this](const std::string& code) { Apply(code); }));
}

} // namespace foundation
