/*
 * Holds the steps that store tiles share: taking services from the container, accepting a record
 * and choosing visuals by key.
 */
#include "store/showcases/BaseShowCase.h"

#include "core/di/DiContainer.h"
#include "core/signals/SignalBus.h"
#include "engine/scene/GameObject.h"
#include "foundation/localization/LocalizationService.h"
#include "foundation/root/ContainerInjection.h"

namespace store {

void ShowKeyed(std::vector<KeyedVisual>& visuals, const std::string& key) {
    for (auto& entry : visuals)
        if (auto* visual = entry.visual.Get()) visual->SetActive(entry.key == key);
}

void BaseShowCase::Construct(core::Optional<core::SignalBus> signalBus,
                             core::Optional<foundation::LocalizationService> localizationService) {
    foundation::TakeIfGiven(SignalBus, signalBus);
    foundation::TakeIfGiven(LocalizationService, localizationService);
}

void BaseShowCase::InjectFrom(core::DiContainer& container) { container.Inject(*this); }

void BaseShowCase::SetData(std::shared_ptr<BaseShowCaseData> showCaseData) {
    ShowCaseData = std::move(showCaseData);
    // CastData must come before Init, because the subclasses' Init reads the typed pointer that
    // CastData fills. A record of another type leaves that pointer null.
    CastData();
    Init();
}

std::string BaseShowCase::Localized(const std::string& key) const {
    // Without a localization service the key itself is returned as the text.
    return LocalizationService ? LocalizationService->GetLocalizedString(key, "UI") : key;
}

} // namespace store
