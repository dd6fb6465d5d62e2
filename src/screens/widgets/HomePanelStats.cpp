/*
 * Refresh reads the player's figures from the user controller and writes them to the gauge, the
 * texts and the guess chart, skipping widgets that are not set. It runs from Start and, after
 * that, from each OnEnable, so the injected services are in place by the first run. Without a
 * controller or a user the figures fall back to zero.
 */
#include "screens/widgets/HomePanelStats.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <string>

#include "cloud/IUserController.h"
#include "cloud/User.h"
#include "core/di/DiContainer.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/localization/LocalizationService.h"
#include "foundation/root/ContainerInjection.h"
#include "screens/widgets/GuessBarCreator.h"

namespace screens {

void HomePanelStats::Construct(core::Optional<cloud::IUserController> userController,
                               core::Optional<foundation::LocalizationService> localizationService) {
    foundation::TakeIfGiven(userController_, userController);
    foundation::TakeIfGiven(localizationService_, localizationService);
}

void HomePanelStats::InjectFrom(core::DiContainer& container) {
    if (injected_) return;
    injected_ = true;
    container.Inject(*this);
}

void HomePanelStats::Start() {
    started_ = true;
    Refresh();
}

void HomePanelStats::OnEnable() {
    // The first showing waits for Start, which comes after the injection.
    if (started_) Refresh();
}

engine::Vector2 HomePanelStats::IndicatorPosition(float p, float left, float top) {
    const float radius = p <= 0.5f ? std::fabs(left + 2 * p * (top - left))
                                   : std::fabs(top + 2 * (p - 0.5f) * (left - top));
    const float degrees = -(180 * p - 90);
    const float radians = degrees * std::numbers::pi_v<float> / 180;
    // (0, r) turned counter-clockwise by the angle.
    return {-radius * std::sin(radians), radius * std::cos(radians)};
}

int HomePanelStats::WinRatePercentText(std::int64_t wins, std::int64_t games) {
    // From the counts, not the float ratio: 3 of 5 reads 60.0000024 as a float and would round up to 61.
    return games > 0 ? static_cast<int>((100 * wins + games - 1) / games) : 0;
}

void HomePanelStats::Refresh() {
    const float p = userController_ ? userController_->WinPercentage() / 100.0f : 0.0f;
    // The left helper may stand at a negative x; the gauge formula wants its distance.
    const float left = leftHelper ? std::fabs(leftHelper->anchoredPosition().x) : 0.0f;
    const float top = topHelper ? topHelper->anchoredPosition().y : 0.0f;
    if (auto* needle = indicator.Get()) needle->setAnchoredPosition(IndicatorPosition(p, left, top));
    const auto user = userController_ ? userController_->User() : nullptr;
    const std::int32_t games = userController_ ? userController_->TotalGameCount() : 0;
    if (auto* text = winRateText.Get())
        text->setText(std::to_string(WinRatePercentText(user ? user->WinCount() : 0, games)) + "%");
    // Indicator and fill take the same unrounded ratio, so they agree with each other while the
    // text may read up to one percent higher.
    if (auto* fill = winRateFill.Get()) fill->setFillAmount(p);
    if (auto* text = playedText.Get()) text->setText(std::to_string(games));

    std::map<std::string, int> guesses;
    if (user)
        for (const auto& [step, count] : user->GuessOrder()) guesses[step] = count;
    auto* chart = guessBarCreator.Get();
    // Must come before the text below, because CreateGuessBars sets the step that GetAverage
    // returns. With no user the map is empty and the rows are drawn with zero counts.
    if (chart && chart->guessBarTemplate) chart->CreateGuessBars(GuessStepCount, guesses);
    // Before the first win every step ties at nothing and the chart would name its last one.
    const bool anyWin = std::any_of(guesses.begin(), guesses.end(), [](const auto& entry) { return entry.second > 0; });
    if (auto* text = avarageText.Get(); text && localizationService_)
        text->setText(anyWin ? localizationService_->GetOrdinalNumberLocale(chart ? chart->GetAverage() : 0) : "-");
}

} // namespace screens
