#pragma once
// Feeds the player's colour-blind switch into a localized text as the flag "colorBlind", so table
// texts can word colours for either palette ("{colorBlind:orange|green}"). Follows every theme
// change while enabled.
#include <memory>

#include "core/di/IInjectable.h"
#include "core/di/Inject.h"
#include "core/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "ui/theme/ThemeType.h"

namespace ui {
class ThemeService;
}

namespace foundation {

class LocalizedText;

class LocalizationColorBlindHandler : public engine::Component, public core::IInjectable {
public:
    static constexpr const char* VariableName = "colorBlind";

    // The localized text to feed; the one on the same object when not set.
    engine::ObjectRef<LocalizedText> localizedText;

    // A container without the theme service leaves the one it has (a tree may be injected twice).
    void Construct(core::Optional<ui::ThemeService> themeService);
    void InjectFrom(core::DiContainer& container) override;

protected:
    void OnEnable() override;

private:
    void Apply(bool colorBlind);

    std::shared_ptr<ui::ThemeService> themeService_;
};

} // namespace foundation
