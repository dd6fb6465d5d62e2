/*
 * Builds one row per guess step from the template, scales the bars between the smallest and the
 * largest count, and highlights the fullest one. Injection supplies the theme service and the
 * container, which is passed on to the new rows. The row list and the remembered step outlive the
 * build, so a theme change while the component is enabled only recolours the rows. ClearGuessBars
 * runs at the start of each build, so repeated calls replace the chart.
 */
#include "screens/widgets/GuessBarCreator.h"

#include <algorithm>

#include "cloud/IUserController.h"
#include "core/di/DiContainer.h"
#include "engine/scene/GameObject.h"
#include "foundation/root/ContainerInjection.h"
#include "screens/widgets/GuessBarHandler.h"
#include "ui/theme/ThemeService.h"

namespace foundation {

void GuessBarCreator::Construct(core::Optional<ui::ThemeService> themeService,
                                core::Optional<cloud::IUserController> userController) {
    (void)userController;
    themeService_ = themeService.Ptr();
}

void GuessBarCreator::InjectFrom(core::DiContainer& container) {
    if (injected_) return;
    injected_ = true;
    // Held weakly, so the chart does not keep the container alive; CreateGuessBars locks it when
    // rows need their own injection.
    container_ = container.weak_from_this();
    container.Inject(*this);
}

void GuessBarCreator::OnEnable() {
    if (themeService_)
        KeepWhileEnabled(themeService_->OnThemeChanged.Add(
            [this](ui::ThemeType, bool) { UpdateGuessBarHandlerColors(); }));
}

void GuessBarCreator::CreateGuessBars(int stepCount, const std::map<std::string, int>& guessDict) {
    ClearGuessBars();
    const auto inject = InjectFromHook(container_.lock());
    engine::Transform* parent = guessBarParent ? guessBarParent.Get() : &transform();

    std::vector<int> counts;
    // Starting values outside the expected counts, so the first step replaces both.
    int min = 99999999;
    int max = -1;
    for (int step = 1; step <= stepCount; ++step) {
        auto& row = engine::Object::Instantiate(guessBarTemplate, parent, inject);
        auto* handler = row.GetComponent<GuessBarHandler>();
        if (!handler) handler = &row.AddComponent<GuessBarHandler>();
        // The hook passed to Instantiate comes first, since SetOrder needs the row's localization
        // service to write an ordinal.
        handler->SetOrder(step);
        guessBarHandlers_.emplace_back(handler);
        auto found = guessDict.find(std::to_string(step - 1));
        const int count = found != guessDict.end() ? found->second : 0;
        counts.push_back(count);
        min = std::min(min, count);
        max = std::max(max, count);
    }

    for (std::size_t i = 0; i < counts.size(); ++i) {
        const int count = counts[i];
        float fill = GuessBarHandler::MinimumFill;
        // A count of zero gets the minimum fill; others run from 0.25 to 1. With counts 0, 2 and
        // 5, min is 0 and max 5, so 2 gives t = 0.4 and a fill of 0.55, and 5 gives 1. When all
        // counts are equal, t is set to 0, which avoids dividing by zero.
        if (count > 0) {
            const float t =
                min == max
                    ? 0.0f
                    : std::clamp(static_cast<float>(count - min) / static_cast<float>(max - min), 0.0f, 1.0f);
            fill = 0.25f + 0.75f * t;
        }
        guessBarHandlers_[i]->SetBar(fill, count);
    }

    const GuessBarThemeSet themeSet = GetCurrentThemeSet();
    // Among equal bars the last wins here, while the highlight below takes the first highest count.
    float best = -1;
    GuessBarHandler* bestRow = nullptr;
    for (auto& row : guessBarHandlers_) {
        // The fill is read back from the slider, so SetBar must have run for the rows first. As
        // `best` starts below zero, the first row qualifies even without a slider, where the
        // percentage is 0.
        if (row->GetPercentage() >= best) {
            best = row->GetPercentage();
            bestRow = row.Get();
        }
        row->SetFillColor(themeSet.regularFillColor);
    }
    if (bestRow) average_ = bestRow->GetOrder();

    if (!counts.empty()) {
        const auto first = std::max_element(counts.begin(), counts.end()) - counts.begin();
        guessBarHandlers_[static_cast<std::size_t>(first)]->SetFillColor(themeSet.mostGuessedFillColor);
    }
}

// Rows may have been destroyed elsewhere, hence the check. The list is emptied at once, so a
// following build starts its indices at zero.
void GuessBarCreator::ClearGuessBars() {
    for (auto& row : guessBarHandlers_)
        if (row) engine::Object::Destroy(row->gameObject());
    guessBarHandlers_.clear();
}

void GuessBarCreator::UpdateGuessBarHandlerColors() {
    // Destroyed rows go first, because the loops below use the references unchecked.
    std::erase_if(guessBarHandlers_, [](const engine::ObjectRef<GuessBarHandler>& row) { return !row; });
    if (guessBarHandlers_.empty()) return;
    const GuessBarThemeSet themeSet = GetCurrentThemeSet();
    for (auto& row : guessBarHandlers_)
        row->SetFillColor(themeSet.regularFillColor);
    for (auto& row : guessBarHandlers_)
        if (row->GetOrder() == average_) row->SetFillColor(themeSet.mostGuessedFillColor);
}

// Falls back in steps: the exact match, then the first set of the same theme, then the first set
// at all, then a default one with white bars. Without a theme service it looks for light and not
// colour-blind.
GuessBarThemeSet GuessBarCreator::GetCurrentThemeSet() const {
    const ui::ThemeType theme = themeService_ ? themeService_->CurrentTheme() : ui::ThemeType::Light;
    const bool colorBlind = themeService_ && themeService_->IsColorBlindModeEnabled();
    for (const auto& set : guessBarThemeSets)
        if (set.themeType == theme && set.isColorBlind == colorBlind) return set;
    for (const auto& set : guessBarThemeSets)
        if (set.themeType == theme) return set;
    if (!guessBarThemeSets.empty()) return guessBarThemeSets.front();
    return {};
}

} // namespace foundation
