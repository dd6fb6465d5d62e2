/*
 * Writes the localized word for "level" and the current level's number into a text label once,
 * when the component starts, so later level changes do not reach the label.
 */
#include "screens/widgets/LevelIndicatorHandler.h"

#include <string>

#include "core/di/DiContainer.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "foundation/localization/LocalizationService.h"
#include "level/LevelService.h"

namespace foundation {

void LevelIndicatorHandler::Construct(core::Optional<level::LevelService> levelService,
                                      core::Optional<LocalizationService> localizationService) {
    levelService_ = levelService.Ptr();
    localizationService_ = localizationService.Ptr();
}

void LevelIndicatorHandler::InjectFrom(core::DiContainer& container) {
    // The flag is set before the container is called, so a repeated or nested call returns without
    // injecting again.
    if (injected_) return;
    injected_ = true;
    container.Inject(*this);
}

void LevelIndicatorHandler::Start() {
    engine::Text* label = levelText ? levelText.Get() : GetComponent<engine::Text>();
    if (!label) return;
    const std::string word =
        localizationService_ ? localizationService_->GetLocalizedString("level", "UI") : "level";
    // One is added for display: a CurrentLevelNumber of 4 shows as 5. Without a level service the
    // number is empty.
    const std::string number = levelService_ ? std::to_string(levelService_->CurrentLevelNumber() + 1) : "";
    label->setText(word + " " + number);
}

} // namespace foundation
