#pragma once
// Events that go to Firebase alone, past the facade's other sinks (the ads' revenue event that
// Firebase's return-on-ad-spend reports read).
#include <string>

#include "core/json/Json.h"

namespace framework::analytics {

class IFirebaseAppEvents {
public:
    virtual ~IFirebaseAppEvents() = default;
    virtual void LogAppEvent(const std::string& key, const core::Json& parameters) = 0;
};

} // namespace framework::analytics
