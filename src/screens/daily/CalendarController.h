#pragma once
// The month grid of the daily page: six weeks of seven DateCells, Monday first, titled with the
// month and year. Init lays out the month of the given day with the month's progress and pre-selects
// the day the player most likely wants (the latest day up to today that is not won, else today); every
// selection reaches the page as DateCellClickedSignal.
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/di/IInjectable.h"
#include "core/events/Subscription.h"
#include "core/di/Inject.h"
#include "core/tasks/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "screens/daily/DailyDates.h"
#include "screens/daily/DateCell.h"

namespace core {
class SignalBus;
}
namespace engine {
class GameObject;
class Text;
class ToggleGroup;
} // namespace engine
namespace foundation {
class LocalizationService;
struct LocaleChangedSignal;
} // namespace foundation
namespace level {
class LevelSaveService;
}

namespace screens {

class CalendarController : public engine::Component, public core::IInjectable {
public:
    static constexpr double kLayoutFreezeSeconds = 2.0;

    // Scene settings.
    engine::ObjectRef<engine::Text> monthTitle;
    std::vector<engine::ObjectRef<engine::GameObject>> dateRows; // row r holds cells 7r to 7r+6
    engine::ObjectRef<engine::ToggleGroup> toggleGroup;
    std::vector<engine::ObjectRef<DateCell>> dateCells; // row by row

    void Construct(core::Optional<core::SignalBus> signalBus,
                   core::Optional<foundation::LocalizationService> localizationService,
                   core::Optional<level::LevelSaveService> levelSaveService);
    void InjectFrom(core::DiContainer& container) override;

    // `todayLocal`: the player's date; `monthlyData`: the month's progress mask.
    void Init(std::chrono::system_clock::time_point todayLocal, std::int64_t monthlyData);
    int GetMonth() const { return today_.month; }
    int GetYear() const { return today_.year; }
    int GetTotalMonthDays() const { return DaysInMonth(today_.year, today_.month); }
    std::chrono::system_clock::time_point GetDateTime() const { return _todayLocal; }
    void SelectToday();
    // The cell that is switched on, if any.
    DateCell* SelectedCell() const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void SetMonthTitle();
    void OnLocaleChanged(const foundation::LocaleChangedSignal&);
    core::Task<void> FreezeLayout();

    std::shared_ptr<core::SignalBus> signalBus_;
    std::shared_ptr<foundation::LocalizationService> localizationService_;
    std::shared_ptr<level::LevelSaveService> levelSaveService_;
    std::chrono::system_clock::time_point _todayLocal{};
    CivilDate today_;
    std::int64_t _monthlyData = 0;
    core::Task<void> freezeTask_;
    bool injected_ = false;
    core::Subscription localeSubscription_;
};

} // namespace screens
