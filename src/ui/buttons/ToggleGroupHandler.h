#pragma once
// The language chooser: one toggle per language, exactly one selected. Selecting a language switches
// the game to it at once (every localized text shows it); SaveLocale keeps the choice for later starts
// and RevertLocale goes back to the language of when the chooser was opened.
#include <memory>
#include <string>
#include <vector>

#include "core/di/IInjectable.h"
#include "core/di/Inject.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace foundation {
class LocalizationService;
}

namespace ui {

class BaseToggleButton;

struct LanguageToggleObj {
    engine::ObjectRef<BaseToggleButton> toggle;
    std::string localeCode;
};

class ToggleGroupHandler : public engine::Component, public core::IInjectable {
public:
    std::vector<LanguageToggleObj> toggles;

    void Construct(core::Optional<foundation::LocalizationService> locService);
    void InjectFrom(core::DiContainer& container) override;

    // Remembers the current locale and selects its entry (none when no entry has that code).
    void FindAndSetToggle();
    // Deselects the current entry (interactable again), selects this one (no longer interactable, so
    // it cannot be tapped off) and switches to its locale. Nothing for the selected entry or a bad index.
    void SetActiveToggle(int toggleIndex);
    void RevertLocale();
    void SaveLocale();

    // -1 while nothing is selected.
    int CurrentIndex() const { return currentIndex_; }
    const std::string& PreLocaleCode() const { return preLocaleCode; }

private:
    std::shared_ptr<foundation::LocalizationService> localizationService;
    std::string preLocaleCode;
    int currentIndex_ = -1;
};

} // namespace ui
