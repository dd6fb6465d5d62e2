#include "cloud/profile/CrashReport.h"

#include "analytics/IAnalyticsProvider.h"
#include "foundation/locator/KorvelFrameworkWrapper.h"
#include "facade/gateway/IKorvelFrameworkGateway.h"

namespace cloud {

void ReportCrash(const std::exception& exception) {
    try {
        const auto gateway = foundation::KorvelFrameworkWrapper::KorvelFrameworkGateway();
        if (!gateway) return;
        if (auto analytics = gateway->Services().Analytics()) analytics->TrackCrash(exception);
    } catch (...) {
    }
}

} // namespace cloud
