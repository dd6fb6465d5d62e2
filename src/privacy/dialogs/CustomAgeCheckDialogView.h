#pragma once
// The game's age dialog: a slider from ageMin to ageMax with the age above it ("90+" at the top), a
// continue button, and a link to the privacy page. Invisible and not interactable until shown;
// destroyed when hidden.
#include <functional>
#include <memory>

#include "core/di/Inject.h"
#include "engine/scene/Component.h"
#include "privacy/IPrivacyProvider.h"
#include "privacy/dialogs/IView.h"

namespace engine {
class Button;
class CanvasGroup;
class Slider;
class Text;
} // namespace engine

namespace framework::privacy {

class CustomAgeCheckDialogView : public engine::Component, public IAgeCheckView {
public:
    // Set by the template.
    engine::Slider* slider = nullptr;
    engine::Text* ageLabel = nullptr;
    engine::Button* buttonContinue = nullptr;
    engine::Button* buttonPrivacy = nullptr; // optional
    int ageMin = 0;
    int ageMax = 90;
    int ageDefault = 0;

    void Construct(core::Optional<IPrivacyProvider> privacy);

    std::function<void()>& ButtonContinueClicked() override { return continueClicked_; }
    int Age() const override { return age_; }
    core::Task<void> ShowAsync() override;
    core::Task<void> HideAsync() override;

    // The age at a slider value: ageMin plus the span times the value in single precision, rounded to
    // the nearest whole number with halves to the even one.
    static int AgeAt(int ageMin, int ageMax, float value);

protected:
    void Awake() override;

private:
    void OnSliderChanged(float value);

    std::shared_ptr<IPrivacyProvider> privacy_;
    std::function<void()> continueClicked_;
    engine::CanvasGroup* group_ = nullptr;
    int age_ = 0;
};

} // namespace framework::privacy
