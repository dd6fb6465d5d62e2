#include "analytics/FirebaseAnalyticsWrapper.h"

#include "services/firebase/FirebaseAnalytics.h"

namespace framework::analytics {

bool FirebaseAnalyticsWrapper::IsInitialized = false;

void FirebaseAnalyticsWrapper::LogEvent(const std::string& name, const core::Json& parameters) {
    if (!IsInitialized) return;
    services::firebase::FirebaseAnalytics::LogEvent(name, parameters);
}

bool FirebaseCrashlyticsWrapper::crashReportingEnabled = true;
bool FirebaseCrashlyticsWrapper::isInitialized_ = false;

bool FirebaseCrashlyticsWrapper::IsInitialized() {
    return isInitialized_;
}

void FirebaseCrashlyticsWrapper::Init() {
    if (!crashReportingEnabled || isInitialized_) return;
    services::firebase::Crashlytics::SetCrashlyticsCollectionEnabled(true);
    isInitialized_ = true;
}

void FirebaseCrashlyticsWrapper::RecordException(const std::exception& exception) {
    services::firebase::Crashlytics::RecordException(exception.what());
}

void FirebaseCrashlyticsWrapper::ResetForTests() {
    isInitialized_ = false;
    crashReportingEnabled = true;
    FirebaseAnalyticsWrapper::IsInitialized = false;
    services::firebase::Crashlytics::ResetForTests();
    services::firebase::FirebaseAnalytics::ResetForTests();
}

} // namespace framework::analytics
