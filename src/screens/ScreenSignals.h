#pragma once
// Signals of the home, daily-challenge and level-end screens.
#include "screens/daily/DateCellState.h"

namespace screens {

// Main scene.
struct EndGamePopupShowed {};

// Game scene.
struct HomePanelPageChangedSignal {};
struct HomePanelPageChangeRequestedSignal {};
struct HomePanelUpdateSignal {};
// The daily tab's dot: today's level is still to win or a trophy waits to be claimed.
struct DailyLevelStatusChangedSignal {
    bool IsDailyAvailable = false;
};
struct OnGameLoaded {};
// A day selected on the daily calendar.
struct DateCellClickedSignal {
    int dayIndex = 0; // the day of the month, from 1
    DateCellState state = DateCellState::INVISIBLE;
    bool isCurrentDay = false;
};

} // namespace screens
