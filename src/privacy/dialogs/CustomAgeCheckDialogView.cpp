/*
 * Keeps the chosen age in step with the slider: a change goes through OnSliderChanged, which
 * stores the age and rewrites the label, and the age is read from there when continue is pressed.
 * Awake wires the controls and hides the view, ShowAsync reveals it, and HideAsync destroys it.
 */
#include "privacy/dialogs/CustomAgeCheckDialogView.h"

#include <cmath>
#include <string>

#include "engine/scene/World.h"
#include "engine/text/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Slider.h"

namespace framework::privacy {

void CustomAgeCheckDialogView::Construct(core::Optional<IPrivacyProvider> privacy) {
    privacy_ = privacy;
}

int CustomAgeCheckDialogView::AgeAt(int ageMin, int ageMax, float value) {
    // From 0 to 90, a value of 0.25 gives 22.5 and so age 22, while 0.75 gives 67.5 and so age 68.
    const float scaled = static_cast<float>(ageMax - ageMin) * value;
    return ageMin + static_cast<int>(std::nearbyint(scaled));
}

void CustomAgeCheckDialogView::Awake() {
    group_ = GetComponent<engine::CanvasGroup>();
    if (slider) KeepUntilDestroyed(slider->onValueChanged.Add([this](float value) { OnSliderChanged(value); }));
    if (buttonContinue)
        KeepUntilDestroyed(buttonContinue->onClick.Add([this] {
            // Looked up at the press, so the action can be set or cleared after Awake.
            if (continueClicked_) continueClicked_();
        }));
    if (buttonPrivacy)
        KeepUntilDestroyed(buttonPrivacy->onClick.Add([this] {
            if (privacy_) privacy_->ShowPrivacyPage();
        }));
    const float span = static_cast<float>(ageMax - ageMin);
    // Equal bounds would divide by zero, so they start at 0. With 0 to 90, a default of 18 starts
    // at 0.2.
    const float start = span > 0 ? static_cast<float>(ageDefault - ageMin) / span : 0.0f;
    if (slider) {
        slider->setNormalizedValue(start);
        // Called directly so that age and label are filled even if the slider reports no change.
        // The value is taken as a fraction of the span, which needs a slider running from 0 to 1.
        OnSliderChanged(slider->value());
    } else {
        OnSliderChanged(start);
    }
    if (group_) {
        group_->setAlpha(0);
        group_->setInteractable(false);
        group_->setBlocksRaycasts(false);
    }
}

void CustomAgeCheckDialogView::OnSliderChanged(float value) {
    age_ = AgeAt(ageMin, ageMax, value);
    if (ageLabel) ageLabel->setText(age_ < ageMax ? std::to_string(age_) : std::to_string(age_) + "+");
}

core::Task<void> CustomAgeCheckDialogView::ShowAsync() {
    if (group_) {
        group_->setAlpha(1);
        group_->setInteractable(true);
        group_->setBlocksRaycasts(true);
    }
    return core::Tasks::CompletedTask();
}

core::Task<void> CustomAgeCheckDialogView::HideAsync() {
    engine::World::Current().Destroy(gameObject());
    return core::Tasks::CompletedTask();
}

} // namespace framework::privacy
