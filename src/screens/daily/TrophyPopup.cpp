/*
 * Shows the player's monthly trophy masks as a scrolling list. When the popup is about to appear,
 * it has the scroller generate its rows: CreateData turns the profile's map of months to masks
 * into sorted entries in _data, and ReloadData instantiates row objects and has each cell view
 * paint its entry. ReloadData works only from _data, so the entries have to be there first. An
 * absent service does not stop the list: names, art and masks each have a fallback.
 */
#include "screens/daily/TrophyPopup.h"

#include <algorithm>

#include <fmt/format.h>

#include "cloud/IUserController.h"
#include "cloud/User.h"
#include "core/di/DiContainer.h"
#include "core/time/DeviceClock.h"
#include "engine/loop/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "foundation/localization/LocalizationService.h"
#include "foundation/root/ContainerInjection.h"
#include "screens/badges/BadgeContainerScriptable.h"
#include "screens/daily/DailyDates.h"
#include "screens/daily/DailyProgress.h"
#include "ui/buttons/BaseButton.h"

namespace screens {

// ---- one row

void TrophyPopupCellView::Construct(core::Optional<BadgeContainerScriptable> badgeContainerAsset,
                                    core::Optional<foundation::LocalizationService> localizationService) {
    badgeContainer = badgeContainerAsset.Ptr();
    localizationService_ = localizationService.Ptr();
}

void TrophyPopupCellView::InjectFrom(core::DiContainer& container) {
    if (injected_) return;
    injected_ = true;
    container.Inject(*this);
}

// Both object lists are indexed by trophy, and the active and inactive object of a trophy are
// switched oppositely. Entries of rowData from kTrophyCount on are ignored, and a missing entry
// counts as not claimed.
void TrophyPopupCellView::SetData(const std::vector<bool>& rowData, int year, int month) {
    // The month number is not padded, so March looks up "month-3"; without a localization service
    // that key itself is shown as the name.
    const auto key = fmt::format("month-{}", month);
    const auto name = localizationService_ ? localizationService_->GetLocalizedString(key, "UI") : key;
    if (auto* text = monthText.Get()) text->setText(fmt::format("{} {}", name, year));
    for (int i = 0; i < kTrophyCount; ++i) {
        const bool claimed = i < static_cast<int>(rowData.size()) && rowData[static_cast<std::size_t>(i)];
        const auto sprite = badgeContainer ? badgeContainer->GetBadgeSprite(i, month) : nullptr;
        for (const auto* list : {&trophyActive, &trophyInactive}) {
            if (i >= static_cast<int>(list->size())) continue;
            auto* object = (*list)[static_cast<std::size_t>(i)].Get();
            if (!object) continue;
            object->SetActive(list == &trophyActive ? claimed : !claimed);
            // Both variants get the month's art; when there is no sprite, the image keeps the one
            // it has.
            if (auto* image = object->GetComponent<engine::Image>(); image && sprite) image->setSprite(sprite);
        }
    }
}

// ---- the list

void TrophyPopupScroller::Construct(core::Optional<cloud::IUserController> userController) {
    userController_ = userController.Ptr();
}

void TrophyPopupScroller::InjectFrom(core::DiContainer& container) {
    if (injected_) return;
    injected_ = true;
    // Held weakly so that the list does not keep the container alive; ReloadData locks it when it
    // makes new rows.
    container_ = container.weak_from_this();
    container.Inject(*this);
}

void TrophyPopupScroller::GenerateRows() {
    CreateData();
    ReloadData();
}

void TrophyPopupScroller::CreateData() {
    // A copy: the month added for the list is no change to the profile.
    const auto user = userController_ ? userController_->User() : nullptr;
    // Without a controller or a user the map starts empty, and the list still gets the current
    // month with nothing claimed.
    auto trophies = user ? user->DailyTrophies() : cloud::DocumentMap<std::int32_t>();
    const auto today = ToCivil(core::DeviceClock::Current().localNow());
    const auto currentKey = MonthKey(today.year, today.month);
    // Only a missing month is added, so a mask already stored for it is not overwritten with 0.
    if (trophies.find(currentKey) == trophies.end()) trophies[currentKey] = 0;
    std::vector<std::pair<CivilDate, std::int32_t>> months;
    // Keys that do not parse as a month are left out of the list.
    for (const auto& [key, mask] : trophies)
        if (const auto date = ParseMonthKey(key)) months.emplace_back(*date, mask);
    // Year and month are joined into one number for comparing: January 2025 gives 24301 and
    // December 2024 gives 24300, so January comes first.
    std::stable_sort(months.begin(), months.end(), [](const auto& a, const auto& b) {
        return a.first.year * 12 + a.first.month > b.first.year * 12 + b.first.month;
    });
    for (const auto& [date, mask] : months) {
        TrophyPopupCellData row;
        for (int bit = 0; bit < 32; ++bit)
            row.rowData.push_back(IsBitSet(mask, bit));
        row.year = date.year;
        row.month = date.month;
        _data.push_back(std::move(row));
    }
}

float TrophyPopupScroller::ScrollPosition() const {
    const auto* view = listView.Get();
    return view ? view->verticalNormalizedPosition() : 1.0f;
}

void TrophyPopupScroller::ReloadData() {
    auto* view = listView.Get();
    auto* parent = content.Get();
    if (!view || !parent) return;
    // Read before the old rows go and the height changes, and put back at the end when the content
    // has its new size, so a reload keeps the relative scroll position.
    const float position = ScrollPosition();
    for (auto& row : rows_)
        if (auto* object = row.Get()) engine::Object::Destroy(*object);
    rows_.clear();
    // The content is as tall as all its rows together, 1218 for three entries.
    parent->setSizeDelta({parent->sizeDelta().x, kRowSize * static_cast<float>(_data.size())});
    const auto inject = foundation::InjectFromHook(container_.lock());
    for (int i = 0; i < NumberOfRows(); ++i) {
        const auto* data = GetData(i);
        auto& row = engine::Object::Instantiate(rowTemplate, &parent->transform(), inject);
        row.setName(fmt::format("TrophyPopupCellView_{}", i));
        auto* cell = row.GetComponent<TrophyPopupCellView>();
        // A row that cannot be filled is destroyed at once; its slot stays empty, because
        // positions follow i and not the number of rows made.
        if (!cell || !data) {
            engine::Object::Destroy(row);
            continue;
        }
        if (auto* rect = row.GetComponent<engine::RectTransform>()) {
            // Each row is stretched over the content's width and hung from its top edge, one row
            // height below the row before: row 2 sits at -812.
            rect->SetAnchors({0, 1}, {1, 1});
            rect->setPivot({0.5f, 1});
            rect->setSizeDelta({0, kRowSize});
            rect->setAnchoredPosition({0, -kRowSize * static_cast<float>(i)});
        }
        cell->SetData(data->rowData, data->year, data->month);
        rows_.emplace_back(&row);
    }
    view->setVerticalNormalizedPosition(position);
}

void TrophyPopupScroller::ClearData() {
    _data.clear();
}

// The pointer leads into _data, so it must not be kept across a call that adds or clears entries.
// An index out of range gives null.
const TrophyPopupCellData* TrophyPopupScroller::GetData(int index) const {
    if (index < 0 || index >= NumberOfRows()) return nullptr;
    return &_data[static_cast<std::size_t>(index)];
}

// ---- the popup

void TrophyPopup::Initialize() {
    BasePopup::Initialize();
    // The handler captures this, so the subscription must not outlive the popup.
    if (auto* button = closeButton.Get())
        KeepUntilDestroyed(button->onPointerClickEvent.Add([this] { OnCloseButtonClicked(); }));
}


void TrophyPopup::PreAppear() {
    BasePopup::PreAppear();
    if (auto* list = scroller.Get()) list->GenerateRows();
}

void TrophyPopup::OnCloseButtonClicked() {
    Disappear();
}

void TrophyPopup::SetTitleText(const std::string& text) {
    if (auto* title = titleText.Get()) title->setText(text);
}

} // namespace screens
