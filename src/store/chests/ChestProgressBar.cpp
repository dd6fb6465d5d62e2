/*
 * Shows a chest's amount on a slider and as text. Callers set requiredAmount first, because the
 * fill and the text are both worked out from it when an amount arrives. SetProgress writes the
 * slider at once, while IncreaseProgress stores a goal that Update approaches frame by frame until
 * filling_ drops.
 */
#include "store/chests/ChestProgressBar.h"

#include <algorithm>
#include <string>

#include "engine/loop/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/text/Text.h"
#include "engine/ui/widgets/Slider.h"

namespace store {

float ChestProgressBar::Ratio(std::int32_t amount) const {
    // A bar with nothing required is full rather than a division by zero.
    if (requiredAmount <= 0) return 1.0f;
    return static_cast<float>(static_cast<double>(amount) / static_cast<double>(requiredAmount));
}

void ChestProgressBar::WriteText() {
    if (auto* text = percentText.Get())
        text->setText(std::to_string(currentAmount) + "/" + std::to_string(requiredAmount));
}

void ChestProgressBar::SetProgress(std::int32_t amount) {
    currentAmount = amount;
    filling_ = false;
    _currentFillAmount = std::clamp(Ratio(amount), 0.0f, 1.0f);
    if (auto* bar = slider.Get()) bar->SetValueWithoutNotify(Ratio(amount));
    WriteText();
}

void ChestProgressBar::IncreaseProgress(std::int32_t change) {
    currentAmount += change;
    WriteText();
    UpdateProgress(Ratio(currentAmount), 0, 1);
}

void ChestProgressBar::UpdateProgress(float percentage, float begin, float end) {
    // A percentage of 0.5 between 0.2 and 1 gives 0.4 + 0.2 = 0.6; 1.5 between 0 and 1 stops at 1.
    _currentFillAmount = std::clamp(std::clamp((end - begin) * percentage, 0.0f, 1.0f) + begin, 0.0f, 1.0f);
    // Starting from the shown value lets an increase that arrives mid-animation carry on without a
    // jump.
    fillStart_ = slider ? slider->value() : 0.0f;
    elapsed_ = 0;
    filling_ = true;
}

void ChestProgressBar::Update() {
    if (!filling_) return;
    elapsed_ += static_cast<float>(gameObject().world().loop().clock().deltaTime());
    auto* bar = slider.Get();
    // The last step writes the exact goal, and a zero duration ends here before the division
    // below.
    if (elapsed_ > fillDuration || fillDuration <= 0) {
        if (bar) bar->SetValueWithoutNotify(_currentFillAmount);
        filling_ = false;
        return;
    }
    if (bar) bar->SetValueWithoutNotify(fillStart_ + (elapsed_ / fillDuration) * (_currentFillAmount - fillStart_));
}

} // namespace store
