/*
 * Brings up Firebase once its dependencies are confirmed, then switches on crash reporting and
 * analytics and records whether a default app exists.
 */
#include "facade/firebase/FirebaseAppWrapper.h"

#include "analytics/FirebaseAnalyticsWrapper.h"
#include "framework/logging/KorvelLog.h"
#include "services/firebase/FirebaseApp.h"

namespace framework {

core::Task<void> FirebaseAppWrapper::LoadInitAsync() {
    return Load(this);
}

core::Task<void> FirebaseAppWrapper::Load(FirebaseAppWrapper* self) {
    // Once ready, further calls do nothing; after a failed check the flag stays false, so a later
    // call tries again.
    if (self->isReady_) co_return;
    const auto status = co_await services::firebase::FirebaseApp::CheckAndFixDependenciesAsync();
    if (status != services::firebase::DependencyStatus::Available) {
        KorvelLog::LogError(Tag, "Could not resolve all Firebase dependencies: " +
                                     services::firebase::ToString(status) + ".");
        co_return;
    }
    analytics::FirebaseCrashlyticsWrapper::Init();
    analytics::FirebaseAnalyticsWrapper::SetIsInitialized(true);
    self->isReady_ = services::firebase::FirebaseApp::DefaultInstance() != nullptr;
    KorvelLog::Log(Tag, "Firebase is ready to use.");
}

void FirebaseAppWrapper::Dispose() {
    // Clears just the flag, so the next load repeats the whole sequence.
    isReady_ = false;
}

} // namespace framework
