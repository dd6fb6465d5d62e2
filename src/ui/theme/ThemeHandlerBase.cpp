#include "ui/theme/ThemeHandlerBase.h"

#include "core/di/DiContainer.h"
#include "ui/theme/ThemeColorTable.h"
#include "ui/theme/ThemeService.h"

namespace ui {

void ThemeHandlerBase::Construct(core::Optional<ThemeService> themeService,
                                 core::Optional<core::SignalBus> signalBus) {
    // A tree may be injected twice (its scene's container, then the project's): a container without
    // the theme leaves the handler as the first one set it.
    if (!themeService) return;
    themeChanged_.Reset(); // a new service: Start follows it
    themeService_ = themeService.Ptr();
    signalBus_ = signalBus.Ptr();
}

void ThemeHandlerBase::InjectFrom(core::DiContainer& container) {
    // A popup is injected from its scene's container and then from the project's, which has no theme:
    // the first theme service offered stays.
    if (themeService_) return;
    container.Inject(*this);
    if (auto table = container.TryResolve<ThemeColorTable>()) UseColorTable(*table);
}

ThemeType ThemeHandlerBase::CurrentTheme() const {
    return themeService_ ? themeService_->CurrentTheme() : ThemeType::Light;
}

void ThemeHandlerBase::Start() {
    if (!themeService_) return;
    if (!themeChanged_)
        themeChanged_ = themeService_->OnThemeChanged.Add(
            [this](ThemeType themeType, bool isColorBlind) { OnThemeChanged(themeType, isColorBlind); });
    OnThemeChanged(themeService_->CurrentTheme(), themeService_->IsColorBlindModeEnabled());
}

void ThemeHandlerBase::OnDestroy() {
    themeChanged_.Reset();
}

} // namespace ui
