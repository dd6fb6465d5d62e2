#pragma once
// A fresh data folder, a world, a logged-out parent SDK session behind a session provider and the
// framework log at every level (the analytics sinks and the local ad network start empty in each
// test's process context): the fixture of the analytics and ads tests.
#include <deque>
#include <memory>
#include <string>

#include "analytics/FacebookWrapper.h"
#include "analytics/FirebaseAnalyticsWrapper.h"
#include "analytics/GameAnalyticsWrapper.h"
#include "analytics/SondelAnalyticsWrapper.h"
#include "core/json/Json.h"
#include "engine/app/Application.h"
#include "engine/scene/World.h"
#include "framework/core/NetworkMonitor.h"
#include "framework/logging/KorvelLog.h"
#include "services/ads/LocalAdNetwork.h"
#include "services/analytics/LocalAnalyticsSink.h"
#include "support/FakeSessionProvider.h"
#include "support/SondelBackendFixture.h"

namespace testsupport {

class AnalyticsSinkFixture : public SondelBackendFixture {
protected:
    AnalyticsSinkFixture() {
        framework::KorvelLog::SetLogLevel(framework::KorvelLogLevel::ALL);
        engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        framework::NetworkMonitor::SetBackendReachable(true);
        session->Use(NewSession());
        session->ready = true;
    }
    ~AnalyticsSinkFixture() override {
        // The parent SDK's sink lets go of its analytics object before the session goes.
        framework::analytics::SondelAnalyticsWrapper::Dispose();
        framework::KorvelLog::SetLogLevel(savedLevel_);
    }
    // What a local sink received, of one kind.
    static std::deque<core::Json> Sink(const std::string& name, const std::string& kind = "event") {
        return services::analytics::LocalAnalyticsSink::Get(name).Records(kind);
    }
    // The events of one name the parent SDK received, their parameters oldest first.
    static std::deque<core::Json> SondelEvents(const std::string& name) {
        std::deque<core::Json> found;
        for (auto& e : Sink("sondel"))
            if (e["name"] == name) found.push_back(e["parameters"]);
        return found;
    }

    engine::World world{loop};
    std::shared_ptr<FakeSessionProvider> session = std::make_shared<FakeSessionProvider>();

private:
    framework::KorvelLogLevel savedLevel_ = framework::KorvelLog::GetLogLevel();
};

} // namespace testsupport
