#pragma once
// What a day of the daily calendar shows.
#include <string_view>

namespace screens {

enum class DateCellState {
    INVISIBLE = 0,     // a grid cell outside the month
    COMPLETED = 1,     // the day's level was won
    NOT_COMPLETED = 2, // a past day, or today, not won
    NOT_AVAILABLE = 3, // a day still to come
    CONTINUOUS = 4,    // the day's level is saved in progress
};

std::string_view ToString(DateCellState state);

} // namespace screens
