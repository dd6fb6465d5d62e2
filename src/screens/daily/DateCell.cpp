/*
 * Drives one calendar cell from two sides: Init paints it from the caller's values, and the
 * toggle's change event repaints it afterwards. Two kinds of day text alternate: the toggle's own
 * text while the cell is on, the text of its state while it is off. Reporting hangs on the change
 * event, so Awake has to have subscribed before Init for a preselected day to be announced.
 */
#include "screens/daily/DateCell.h"

#include <fmt/format.h>

#include "core/di/DiContainer.h"
#include "core/log/Log.h"
#include "core/signals/SignalBus.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/widgets/Toggle.h"
#include "engine/ui/widgets/ToggleGroup.h"
#include "screens/ScreenSignals.h"

namespace screens {

void DateCell::Construct(core::Optional<core::SignalBus> signalBus) {
    signalBus_ = signalBus.Ptr();
}

void DateCell::InjectFrom(core::DiContainer& container) {
    // The flag is set before injecting, so a repeated or nested call does nothing.
    if (injected_) return;
    injected_ = true;
    container.Inject(*this);
}

void DateCell::Awake() {
    if (auto* t = toggle.Get())
        KeepUntilDestroyed(t->onValueChanged.Add([this](bool isOn) { OnToggleValueChanged(isOn); }));
}


bool DateCell::IsOn() const {
    const auto* t = toggle.Get();
    return t && t->isOn();
}

void DateCell::Init(int cellIndex, engine::ToggleGroup* toggleGroup, DateCellState state, int day, bool isCurrentDay,
                    int lastPlayableIndex) {
    // Stored first because switching the toggle on below runs OnToggleValueChanged, and Report
    // reads the day, state and today flag from these fields.
    _cellIndex = cellIndex;
    _day = day;
    _state = state;
    _isCurrentDay = isCurrentDay;
    auto* t = toggle.Get();
    if (t) t->setGroup(toggleGroup);

    if (auto* c = content.Get()) c->SetActive(state != DateCellState::INVISIBLE);
    const auto dayText = std::to_string(day);
    if (auto* text = toggleDayText.Get()) text->setText(dayText);
    for (auto& entry : stateTexts)
        if (auto* text = entry.text.Get()) text->setText(dayText);

    if (auto* marker = completedMarker.Get()) marker->SetActive(state == DateCellState::COMPLETED);
    if (auto* marker = notCompletedMarker.Get()) marker->SetActive(state == DateCellState::NOT_COMPLETED);
    if (auto* marker = todayMarker.Get()) marker->SetActive(isCurrentDay && state != DateCellState::INVISIBLE);
    if (t) t->setInteractable(state != DateCellState::NOT_AVAILABLE);
    EnableTexts();
    if (auto* text = toggleDayText.Get()) text->gameObject().SetActive(IsOn());
    if (auto* background = completedBackground.Get()) background->setEnabled(!IsOn());

    // The index counts from 0 and days from 1: index 4 selects day 5, while -1 selects today.
    // Cells outside the month are left out, as their numbers are no real days.
    const bool preselect = state != DateCellState::INVISIBLE &&
                           ((lastPlayableIndex == -1 && isCurrentDay) ||
                            (lastPlayableIndex >= 0 && day == lastPlayableIndex + 1));
    // Switching on a toggle that is off reports the day; one already on stays silent.
    if (preselect && t && !t->isOn()) t->setIsOn(true);
}

void DateCell::EnableTexts() {
    const bool on = IsOn();
    // Only texts of the cell's own state can show, and none while the toggle is on, since
    // toggleDayText then carries the number.
    for (auto& entry : stateTexts)
        if (auto* text = entry.text.Get()) text->gameObject().SetActive(entry.state == _state && !on);
}

void DateCell::OnToggleValueChanged(bool isOn) {
    if (auto* text = toggleDayText.Get()) text->gameObject().SetActive(isOn);
    if (auto* background = completedBackground.Get()) background->setEnabled(!isOn);
    if (!isOn) {
        EnableTexts();
        return;
    }
    for (auto& entry : stateTexts)
        if (auto* text = entry.text.Get()) text->gameObject().SetActive(false);
    Report();
}

// A cell that was off is reported twice, by the change event and by the direct call; one already
// on gets only the direct report.
void DateCell::Select() {
    if (auto* t = toggle.Get()) t->setIsOn(true);
    Report();
}

void DateCell::Report() {
    core::Log::Info(fmt::format("DateCellClickedSignal -> day:{} state:{} isCurrentDay:{}", _day, ToString(_state),
                                _isCurrentDay ? "True" : "False"));
    if (signalBus_) signalBus_->TryFire(DateCellClickedSignal{_day, _state, _isCurrentDay});
}

} // namespace screens
