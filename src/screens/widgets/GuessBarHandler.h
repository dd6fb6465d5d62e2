#pragma once
// One row of the guess-distribution chart: the guess step, a bar and the number of games.
#include <memory>

#include "core/di/IInjectable.h"
#include "core/di/Inject.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class Image;
class Slider;
class Text;
} // namespace engine

namespace foundation {

class LocalizationService;

class GuessBarHandler : public engine::Component, public core::IInjectable {
public:
    // Bars never look empty.
    static constexpr float MinimumFill = 0.25f;

    // Scene settings.
    engine::ObjectRef<engine::Text> countText; // optional
    engine::ObjectRef<engine::Text> orderText; // optional
    engine::ObjectRef<engine::Slider> slider;
    engine::ObjectRef<engine::Image> fillBar;

    void Construct(core::Optional<LocalizationService> localizationService);
    void InjectFrom(core::DiContainer& container) override;

    // Shows the step's ordinal in the current language.
    void SetOrder(int stepOrder);
    int GetOrder() const { return stepOrder_; }
    // The bar shows at least MinimumFill; the count in decimal.
    void SetBar(float percentage, int count);
    // The bar's normalized value.
    float GetPercentage() const;
    void SetFillColor(engine::Color color);
    engine::Color FillColor() const;

private:
    std::shared_ptr<LocalizationService> localizationService_;
    int stepOrder_ = 0;
    bool injected_ = false;
};

} // namespace foundation
