/*
 * Holds one row's step number and passes values on to whichever parts the row has: texts, slider
 * and fill image are each checked before use, so a row with only a bar works too. The step is kept
 * here, while the bar length and the colour live in the slider and the image and are read back
 * from them.
 */
#include "screens/widgets/GuessBarHandler.h"

#include <algorithm>
#include <string>

#include "core/di/DiContainer.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/widgets/Slider.h"
#include "foundation/localization/LocalizationService.h"

namespace foundation {

void GuessBarHandler::Construct(core::Optional<LocalizationService> localizationService) {
    localizationService_ = localizationService.Ptr();
}

void GuessBarHandler::InjectFrom(core::DiContainer& container) {
    if (injected_) return;
    injected_ = true;
    container.Inject(*this);
}

void GuessBarHandler::SetOrder(int stepOrder) {
    stepOrder_ = stepOrder;
    // The text is written once per call, so the service has to be injected beforehand; otherwise
    // step 3 shows as a plain "3".
    if (auto* text = orderText.Get())
        text->setText(localizationService_ ? localizationService_->GetOrdinalNumberLocale(stepOrder)
                                           : std::to_string(stepOrder));
}

void GuessBarHandler::SetBar(float percentage, int count) {
    if (auto* bar = slider.Get()) bar->setValue(std::max(percentage, MinimumFill));
    if (auto* text = countText.Get()) text->setText(std::to_string(count));
}

// Without a slider the result is 0, below MinimumFill, even after SetBar.
float GuessBarHandler::GetPercentage() const {
    auto* bar = slider.Get();
    return bar ? bar->normalizedValue() : 0;
}

void GuessBarHandler::SetFillColor(engine::Color color) {
    if (auto* image = fillBar.Get()) image->setColor(color);
}

engine::Color GuessBarHandler::FillColor() const {
    auto* image = fillBar.Get();
    return image ? image->color() : engine::Color::white();
}

} // namespace foundation
