#pragma once
// A chest's progress: a bar filled from 0 to 1 and the text "current/required". SetProgress jumps;
// IncreaseProgress animates the fill over fillDuration seconds of game time.
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class Slider;
class Text;
} // namespace engine

namespace store {

class ChestProgressBar : public engine::Component {
public:
    // Set by the template.
    engine::ObjectRef<engine::Text> percentText;
    engine::ObjectRef<engine::Slider> slider;
    float fillDuration = 0.2f;

    std::int32_t currentAmount = 0;
    std::int32_t requiredAmount = 0;

    void Init(std::int32_t required) { requiredAmount = required; }
    void SetProgress(std::int32_t amount);
    void IncreaseProgress(std::int32_t change);
    // Animates the fill to begin + (end - begin) * percentage, all clamped to 0..1.
    void UpdateProgress(float percentage, float begin, float end);

    float TargetFill() const { return _currentFillAmount; }
    bool IsFilling() const { return filling_; }

protected:
    void Update() override;

private:
    void WriteText();
    float Ratio(std::int32_t amount) const;

    float _currentFillAmount = 0;
    float fillStart_ = 0;
    float elapsed_ = 0;
    bool filling_ = false;
};

} // namespace store
