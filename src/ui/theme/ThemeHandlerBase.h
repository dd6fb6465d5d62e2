#pragma once
// A component that restyles one target on its object whenever the theme or the colour-blind mode
// changes. It registers when it starts, applies the current pair at once, and stays registered until
// it is destroyed, also while disabled.
#include <memory>

#include "core/di/IInjectable.h"
#include "core/di/Inject.h"
#include "core/events/Event.h"
#include "core/signals/SignalBus.h"
#include "engine/scene/Component.h"
#include "ui/theme/ThemeType.h"

namespace ui {

class ThemeService;
class ThemeColorTable;

class ThemeHandlerBase : public engine::Component, public core::IInjectable {
public:
    // Without a theme service the handler never restyles; a later Construct without one changes nothing.
    void Construct(core::Optional<ThemeService> themeService, core::Optional<core::SignalBus> signalBus);
    void InjectFrom(core::DiContainer& container) override;

    // The service's theme; light without a service.
    ThemeType CurrentTheme() const;

    virtual void OnThemeChanged(ThemeType themeType, bool isColorBlind) = 0;
    // Authoring aid: replaces the entries with a light one of the target's present look and a dark one.
    virtual void SetInitialValues() {}
    // Handlers built in code name their colours in the game's colour table; they read them here when
    // injected from a container that holds the table.
    virtual void UseColorTable(const ThemeColorTable& table) { (void)table; }

protected:
    void Start() override;
    void OnDestroy() override;

    std::shared_ptr<ThemeService> themeService_;
    std::shared_ptr<core::SignalBus> signalBus_;

private:
    core::Subscription themeChanged_; // from Start until destroyed or given another service
};

} // namespace ui
