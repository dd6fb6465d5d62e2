#pragma once
// Reports an exception as a non-fatal crash through the running framework's analytics (nothing when
// there is none). Never throws.
#include <exception>

namespace cloud {

void ReportCrash(const std::exception& exception);

} // namespace cloud
