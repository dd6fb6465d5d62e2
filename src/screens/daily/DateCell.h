#pragma once
// One day of the daily calendar: a toggle of the calendar's group showing the day number, with the
// markers of its state (won, missed, in progress, still to come). Switching it on reports the day to
// the daily page through DateCellClickedSignal.
#include <memory>
#include <vector>

#include "core/di/IInjectable.h"
#include "core/di/Inject.h"
#include "core/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "screens/daily/DateCellState.h"

namespace core {
class SignalBus;
}
namespace engine {
class GameObject;
class Image;
class Text;
class Toggle;
class ToggleGroup;
} // namespace engine

namespace screens {

class DateCell : public engine::Component, public core::IInjectable {
public:
    struct TextWithState {
        engine::ObjectRef<engine::Text> text;
        DateCellState state = DateCellState::NOT_COMPLETED;
    };

    // Scene settings.
    engine::ObjectRef<engine::GameObject> content;
    engine::ObjectRef<engine::Toggle> toggle;
    engine::ObjectRef<engine::Text> toggleDayText;
    engine::ObjectRef<engine::GameObject> notCompletedMarker;
    engine::ObjectRef<engine::GameObject> completedMarker;
    engine::ObjectRef<engine::Image> completedBackground;
    engine::ObjectRef<engine::GameObject> todayMarker;
    std::vector<TextWithState> stateTexts;

    void Construct(core::Optional<core::SignalBus> signalBus);
    void InjectFrom(core::DiContainer& container) override;

    // `lastPlayableIndex`: the calendar's pre-selection (see MonthGrid); the cell whose day it names, or
    // today when it is -1, switches on.
    void Init(int cellIndex, engine::ToggleGroup* toggleGroup, DateCellState state, int day, bool isCurrentDay,
              int lastPlayableIndex);
    // Switches the cell on and reports it once more.
    void Select();
    void EnableTexts();
    void OnToggleValueChanged(bool isOn);

    int CellIndex() const { return _cellIndex; }
    int Day() const { return _day; }
    DateCellState State() const { return _state; }
    bool IsCurrentDay() const { return _isCurrentDay; }
    bool IsOn() const;

protected:
    void Awake() override;

private:
    void Report();

    int _cellIndex = 0;
    int _day = 0;
    DateCellState _state = DateCellState::INVISIBLE;
    bool _isCurrentDay = false;
    std::shared_ptr<core::SignalBus> signalBus_;
    bool injected_ = false;
};

} // namespace screens
