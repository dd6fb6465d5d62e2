/*
 * Turns a date and a bit mask of won days into 42 cells ready for display, without touching any
 * scene object. BuildMonthGrid first fixes the month's numbers, then derives everything else from
 * them in one pass. In the mask, bit 0 stands for day 1.
 */
#include "screens/daily/MonthGrid.h"

namespace screens {

std::string_view ToString(DateCellState state) {
    switch (state) {
    case DateCellState::INVISIBLE: return "INVISIBLE";
    case DateCellState::COMPLETED: return "COMPLETED";
    case DateCellState::NOT_COMPLETED: return "NOT_COMPLETED";
    case DateCellState::NOT_AVAILABLE: return "NOT_AVAILABLE";
    case DateCellState::CONTINUOUS: return "CONTINUOUS";
    }
    // Reached only by a value outside the enum.
    return "INVISIBLE";
}

MonthGrid BuildMonthGrid(CivilDate today, std::int64_t progressMask, const std::function<bool(int)>& hasSavedGame) {
    MonthGrid grid;
    grid.offset = MondayFirstOffset(today.year, today.month);
    grid.days = DaysInMonth(today.year, today.month);
    grid.today = today.day;
    grid.lastPlayableIndex = LastPlayableIndex(progressMask, today.day);
    const int count = MonthGrid::kColumns * MonthGrid::kRows;
    grid.cells.resize(static_cast<std::size_t>(count));
    grid.rowShown.assign(MonthGrid::kRows, true);
    for (int k = 0; k < count; ++k) {
        auto& cell = grid.cells[static_cast<std::size_t>(k)];
        // With offset 2 and 30 days, cell 0 gets day -1, cell 2 day 1 and cell 31 day 30; cell 32
        // is already outside the month.
        cell.day = k - grid.offset + 1;
        // The order decides: a day after today is not shown as won even if its bit is set, and a
        // won day stays won without asking for a saved game.
        if (k < grid.offset || k >= grid.offset + grid.days)
            cell.state = DateCellState::INVISIBLE;
        else if (cell.day > grid.today)
            cell.state = DateCellState::NOT_AVAILABLE;
        else if (IsBitSet(progressMask, cell.day - 1))
            cell.state = DateCellState::COMPLETED;
        else if (hasSavedGame && hasSavedGame(cell.day))
            cell.state = DateCellState::CONTINUOUS;
        else
            cell.state = DateCellState::NOT_COMPLETED;
        cell.isCurrentDay = cell.day == grid.today;
        if (cell.state != DateCellState::INVISIBLE)
            cell.preselected = grid.lastPlayableIndex < 0 ? cell.isCurrentDay
                                                          : cell.day == grid.lastPlayableIndex + 1;
        // The Monday cell decides for its week: from the second row on it can only be outside by
        // lying past the month's end, and then so do the six cells after it. With offset 0 and 28
        // days, cells 28 and 35 hide the last two rows.
        if (k > 0 && k % MonthGrid::kColumns == 0)
            grid.rowShown[static_cast<std::size_t>(k / MonthGrid::kColumns)] =
                cell.state != DateCellState::INVISIBLE;
    }
    return grid;
}

} // namespace screens
