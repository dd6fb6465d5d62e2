/*
 * Fills the calendar's cells, rows and title from one date and a progress mask. Injection has to
 * come before Init, which uses the services for the title and the saved games; Init in turn has to
 * come before SelectToday and the getters, which read the date it stores. A locale change rewrites
 * the title alone, from that same date. Separately, Start launches a delayed task that switches
 * the layout components off.
 */
#include "screens/daily/CalendarController.h"

#include <fmt/format.h>

#include "core/di/DiContainer.h"
#include "core/log/Log.h"
#include "core/signals/SignalBus.h"
#include "core/tasks/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/widgets/ToggleGroup.h"
#include "foundation/localization/LocaleChangedSignal.h"
#include "foundation/localization/LocalizationService.h"
#include "level/DailyLevel.h"
#include "level/LevelSaveService.h"
#include "screens/daily/MonthGrid.h"

namespace screens {

void CalendarController::Construct(core::Optional<core::SignalBus> signalBus,
                                   core::Optional<foundation::LocalizationService> localizationService,
                                   core::Optional<level::LevelSaveService> levelSaveService) {
    signalBus_ = signalBus.Ptr();
    localizationService_ = localizationService.Ptr();
    levelSaveService_ = levelSaveService.Ptr();
    // Each service may be null. Without a bus, or with the signal undeclared on it, the title
    // simply does not follow locale changes.
    if (signalBus_ && signalBus_->IsDeclared<foundation::LocaleChangedSignal>())
        localeSubscription_ =
            signalBus_->Subscribe<foundation::LocaleChangedSignal>(this, &CalendarController::OnLocaleChanged);
}

void CalendarController::InjectFrom(core::DiContainer& container) {
    // A repeated call does nothing, so Construct is not run again through here and the locale
    // handler is not subscribed anew.
    if (injected_) return;
    injected_ = true;
    container.Inject(*this);
}

void CalendarController::Start() {
    freezeTask_ = FreezeLayout();
}

void CalendarController::OnDestroy() {
    localeSubscription_.Reset();
}

// The grid does not move once laid out; its layout components stop recomputing it.
core::Task<void> CalendarController::FreezeLayout() {
    co_await core::Tasks::Delay(kLayoutFreezeSeconds, GetCancellationTokenOnDestroy());
    for (auto* group : GetComponentsInChildren<engine::LayoutGroup>(true))
        group->setEnabled(false);
    for (auto* fitter : GetComponentsInChildren<engine::ContentSizeFitter>(true))
        fitter->setEnabled(false);
}

void CalendarController::SetMonthTitle() {
    auto* title = monthTitle.Get();
    if (!title) return;
    // The month number is not padded: March looks up "month-3". Without a localization service the
    // key itself is shown.
    const auto key = fmt::format("month-{}", today_.month);
    const auto month = localizationService_ ? localizationService_->GetLocalizedString(key, "UI") : key;
    title->setText(fmt::format("{} {}", month, today_.year));
}

void CalendarController::OnLocaleChanged(const foundation::LocaleChangedSignal&) {
    SetMonthTitle();
}

void CalendarController::Init(std::chrono::system_clock::time_point todayLocal, std::int64_t monthlyData) {
    _todayLocal = todayLocal;
    _monthlyData = monthlyData;
    today_ = ToCivil(todayLocal);
    SetMonthTitle();
    const int year = today_.year, month = today_.month;
    auto saves = levelSaveService_;
    // The predicate holds its own copies of the service pointer, year and month, so it does not
    // depend on this component; without a save service it reports no saved game for every day.
    const auto grid = BuildMonthGrid(today_, monthlyData, [saves, year, month](int day) {
        return saves && saves->HasSavedGameData(level::DailySaveId(year, month, day));
    });
    // The scene may hold fewer cells than the grid, or more; only the indices both have are
    // filled.
    const auto count = std::min(dateCells.size(), grid.cells.size());
    for (std::size_t k = 0; k < count; ++k) {
        const auto& cell = grid.cells[k];
        if (auto* dateCell = dateCells[k].Get())
            dateCell->Init(static_cast<int>(k), toggleGroup.Get(), cell.state, cell.day, cell.isCurrentDay,
                           grid.lastPlayableIndex);
    }
    // Row 0 is skipped because it needs no hiding: the month's first day sits in column 0 to 6, so
    // the first week always holds it.
    for (std::size_t r = 1; r < grid.rowShown.size() && r < dateRows.size(); ++r)
        if (auto* row = dateRows[r].Get()) row->SetActive(grid.rowShown[r]);
}

void CalendarController::SelectToday() {
    // For 14 March 2025 the month starts on a Saturday, offset 5, so the cell is 5 + 14 - 1 = 18:
    // row 2, column 4, a Friday.
    const int index = MondayFirstOffset(today_.year, today_.month) + today_.day - 1;
    core::Log::Info(fmt::format("Calendar: selecting today, cell {}", index));
    if (index < 0 || index >= static_cast<int>(dateCells.size())) return;
    if (auto* cell = dateCells[static_cast<std::size_t>(index)].Get()) cell->Select();
}

DateCell* CalendarController::SelectedCell() const {
    for (const auto& cell : dateCells)
        if (cell && cell->IsOn()) return cell.Get();
    return nullptr;
}

} // namespace screens
