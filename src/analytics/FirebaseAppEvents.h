#pragma once
// Firebase-only events through the Firebase wrapper: its gate and its parameter limits apply.
#include "analytics/FirebaseAnalyticsWrapper.h"
#include "analytics/IFirebaseAppEvents.h"

namespace framework::analytics {

class FirebaseAppEvents final : public IFirebaseAppEvents {
public:
    void LogAppEvent(const std::string& key, const core::Json& parameters) override {
        FirebaseAnalyticsWrapper::LogAppEvent(key, parameters);
    }
};

} // namespace framework::analytics
