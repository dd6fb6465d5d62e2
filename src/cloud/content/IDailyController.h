#pragma once
#include "cloud/content/MonthWords.h"
#include "core/tasks/Cancellation.h"
#include "core/tasks/Task.h"

namespace cloud {

class IDailyController {
public:
    virtual ~IDailyController() = default;
    // The month's words; an empty month (year and month set) on any failure, never none.
    virtual core::Task<MonthWords> GetMonthWords(int year, int month,
                                                 core::CancellationToken cancellation = {}) = 0;
};

} // namespace cloud
