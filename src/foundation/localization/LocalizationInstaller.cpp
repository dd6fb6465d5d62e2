#include "foundation/localization/LocalizationInstaller.h"

#include "core/signals/SignalBus.h"
#include "foundation/localization/LocaleChangedSignal.h"
#include "foundation/localization/LocalizationService.h"
#include "foundation/localization/LocalizationSettings.h"

namespace foundation {

void LocalizationInstaller::Install(core::DiContainer& container, const std::filesystem::path& contentDir) {
    if (!container.HasBinding<LocalizationSettings>()) {
        container.Bind<LocalizationSettings>().FromInstance(
            std::make_shared<LocalizationSettings>(LocalizationSettings::TablesFolder(contentDir)));
    }
    // Few screens listen for a language change; firing it with no listener is normal.
    container.Resolve<core::SignalBus>()->DeclareSignal<LocaleChangedSignal>().OptionalSubscriber();
    container.Bind<LocalizationService>().AsSingle().NonLazy();
}

} // namespace foundation
