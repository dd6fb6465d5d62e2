#pragma once
// The calendar's month as a grid of six weeks of seven days, Monday first: each cell's day, state
// and today flag, which weeks hold days of the month, and the day the calendar selects first (the
// latest day up to today that is not won, else today).
#include <cstdint>
#include <functional>
#include <vector>

#include "screens/daily/DailyDates.h"
#include "screens/daily/DateCellState.h"

namespace screens {

struct MonthGridCell {
    int day = 0; // the cell's day of the month; outside the month below 1 or above the month's days
    DateCellState state = DateCellState::INVISIBLE;
    bool isCurrentDay = false;
    bool preselected = false;
};

struct MonthGrid {
    static constexpr int kColumns = 7;
    static constexpr int kRows = 6; // a 31-day month that starts on a Sunday reaches cell 36

    int offset = 0;
    int days = 0;
    int today = 0;
    int lastPlayableIndex = -1;
    std::vector<MonthGridCell> cells; // row by row
    std::vector<bool> rowShown;       // the first row always is
};

// `hasSavedGame(day)`: a game of that day of the month is saved in progress.
MonthGrid BuildMonthGrid(CivilDate today, std::int64_t progressMask, const std::function<bool(int)>& hasSavedGame);

} // namespace screens
