/*
 * Looks up the framework gateway, then its analytics, and stops quietly when either is absent.
 */
#include "cloud/profile/CrashReport.h"

#include "analytics/IAnalyticsProvider.h"
#include "facade/gateway/IKorvelFrameworkGateway.h"
#include "foundation/locator/KorvelFrameworkWrapper.h"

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
