#include "cloud/SondelTimeController.h"

#include <chrono>

namespace cloud {

core::Task<std::shared_ptr<foundation::ServerTime>>
SondelTimeController::GetServerTime(core::CancellationToken cancellation) {
    cancellation.ThrowIfCancellationRequested();
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    co_return std::make_shared<foundation::ServerTime>(foundation::ServerTime::Format(now));
}

} // namespace cloud
