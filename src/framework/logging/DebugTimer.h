#pragma once
// Times an awaited operation on the loop's stopwatch and logs "<name> took <n> ms". A failure or a
// cancellation passes through unchanged and logs nothing.
#include <string>
#include <type_traits>

#include <fmt/format.h>

#include "core/tasks/Scheduler.h"
#include "core/tasks/Task.h"
#include "framework/logging/KorvelLog.h"

namespace framework {

template <typename T>
core::Task<T> DebugTimer(core::Task<T> task, std::string tag, std::string operationName = "Operation") {
    core::Stopwatch stopwatch(core::TaskScheduler::Current().clock());
    stopwatch.Start();
    if constexpr (std::is_void_v<T>) {
        co_await task;
        stopwatch.Stop();
        KorvelLog::Log(tag, fmt::format("{0} took {1} ms", operationName, stopwatch.ElapsedMilliseconds()));
    } else {
        auto result = co_await task;
        stopwatch.Stop();
        KorvelLog::Log(tag, fmt::format("{0} took {1} ms", operationName, stopwatch.ElapsedMilliseconds()));
        co_return result;
    }
}

} // namespace framework
