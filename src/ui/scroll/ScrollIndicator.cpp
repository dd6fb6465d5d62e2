/*
 * Builds a row of dots from a template and recolours them by page index. SetIndicatorCount has to
 * run first, since UpdateIndicator only colours the dots it made.
 */
#include "ui/scroll/ScrollIndicator.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace ui {

void ScrollIndicator::DestroyDots() {
    for (int i = transform().childCount() - 1; i >= 0; --i)
        engine::Object::DestroyImmediate(transform().GetChild(i).gameObject());
    dots_.clear();
}

void ScrollIndicator::SetIndicatorCount(int count) {
    DestroyDots();
    // The old dots are already gone here, so having no template leaves a count of zero.
    if (!indicator) return;
    for (int i = 0; i < count; ++i) {
        auto& dot = engine::World::Current().Instantiate(indicator, &transform(), {}, "Dot" + std::to_string(i));
        auto* image = dot.GetComponentInChildren<engine::Image>(true);
        if (image) image->setColor(inactiveColor);
        // Stored even when null, so that slot i stays page i.
        dots_.emplace_back(image);
    }
}

// An index outside the row, such as -1, turns every dot inactive.
void ScrollIndicator::UpdateIndicator(int activeIndex) {
    for (int i = 0; i < static_cast<int>(dots_.size()); ++i)
        if (auto* dot = dots_[i].Get()) dot->setColor(i == activeIndex ? activeColor : inactiveColor);
}

engine::Image* ScrollIndicator::Dot(int index) const {
    return index >= 0 && index < static_cast<int>(dots_.size()) ? dots_[index].Get() : nullptr;
}

void ScrollIndicator::OnDestroy() {
    dots_.clear();
}

} // namespace ui
