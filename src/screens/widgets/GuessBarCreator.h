#pragma once
// The guess-distribution chart of the statistics screens: one row per guess step with the number of
// games won at that step. The step with the most games is highlighted; the colours follow the theme
// and the colour-blind mode.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/di/IInjectable.h"
#include "core/di/Inject.h"
#include "core/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/World.h"
#include "screens/widgets/GuessBarThemeSet.h"

namespace cloud {
class IUserController;
}
namespace ui {
class ThemeService;
}

namespace foundation {

class GuessBarHandler;

class GuessBarCreator : public engine::Component, public core::IInjectable {
public:
    // Scene settings.
    engine::ObjectRef<engine::Transform> guessBarParent; // none: under the creator's own object
    engine::TemplateBuilder guessBarTemplate;            // a row with a GuessBarHandler on its root
    std::vector<GuessBarThemeSet> guessBarThemeSets;

    // The user controller is taken for the screens' sake and not used.
    void Construct(core::Optional<ui::ThemeService> themeService,
                   core::Optional<cloud::IUserController> userController);
    void InjectFrom(core::DiContainer& container) override;

    // `guessDict` maps the step minus one ("0" for the first guess) to its count; missing steps count 0.
    void CreateGuessBars(int stepCount, const std::map<std::string, int>& guessDict);
    void ClearGuessBars();
    void UpdateGuessBarHandlerColors();
    GuessBarThemeSet GetCurrentThemeSet() const;
    int GetAverage() const { return average_; }
    const std::vector<engine::ObjectRef<GuessBarHandler>>& GuessBarHandlers() const {
        return guessBarHandlers_;
    }

protected:
    void OnEnable() override;

private:
    std::shared_ptr<ui::ThemeService> themeService_;
    std::weak_ptr<core::DiContainer> container_;
    std::vector<engine::ObjectRef<GuessBarHandler>> guessBarHandlers_;
    int average_ = 0;
    bool injected_ = false;
};

} // namespace foundation
