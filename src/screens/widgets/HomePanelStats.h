#pragma once
// The statistics widget of the home screen: a win-rate gauge whose indicator runs over a half ellipse
// from its left end (0 %) through its top (50 %) to its right end (100 %), the fill of the gauge, the
// win rate rounded up, the number of games played and the most frequent guess step as an ordinal of the
// current language ("-" before the first win). The widget's own guess chart, when it has one with a
// row template, is drawn from the profile first, since the step is read from it.
#include <cstdint>
#include <memory>

#include "core/di/IInjectable.h"
#include "core/di/Inject.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace cloud {
class IUserController;
}
namespace engine {
class Image;
class RectTransform;
class Text;
} // namespace engine
namespace foundation {
class GuessBarCreator;
class LocalizationService;
} // namespace foundation

namespace screens {

class HomePanelStats : public engine::Component, public core::IInjectable {
public:
    // The guess steps of a level, as many rows as the chart shows.
    static constexpr int GuessStepCount = 7;

    engine::ObjectRef<engine::RectTransform> indicator;
    engine::ObjectRef<engine::Image> winRateFill;
    engine::ObjectRef<engine::RectTransform> leftHelper;
    engine::ObjectRef<engine::RectTransform> topHelper;
    engine::ObjectRef<engine::Text> winRateText;
    engine::ObjectRef<engine::Text> playedText;
    engine::ObjectRef<engine::Text> avarageText;
    engine::ObjectRef<foundation::GuessBarCreator> guessBarCreator;

    void Construct(core::Optional<cloud::IUserController> userController,
                   core::Optional<foundation::LocalizationService> localizationService);
    void InjectFrom(core::DiContainer& container) override;

    // Shows the player's figures; run when the widget starts and each time it is shown again.
    void Refresh();

    // Where the indicator stands for a win ratio p in [0, 1] on a gauge whose left end lies at distance
    // `left` and whose top at height `top`.
    static engine::Vector2 IndicatorPosition(float p, float left, float top);
    // The win rate in whole percent, rounded up.
    static int WinRatePercentText(std::int64_t wins, std::int64_t games);

protected:
    void Start() override;
    void OnEnable() override;

private:
    std::shared_ptr<cloud::IUserController> userController_;
    std::shared_ptr<foundation::LocalizationService> localizationService_;
    bool injected_ = false;
    bool started_ = false;
};

} // namespace screens
