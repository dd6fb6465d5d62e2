/*
 * Assembles a working ad service in a container and records what it sends out. Build binds the
 * dependencies, installs the ad units and resolves the service; Start calls Build, awaits both
 * loading steps and runs the loop so that ads can arrive. Tests then read the tracked analytics
 * events and the local network's records. The container and the service are null until Build has
 * run, and whatever must be in force while loading, such as changed settings, has to be set before
 * Start.
 */
#pragma once
// The ad layer as the project container builds it, over the local ad network: the installer's units
// and SondelAdsSdkHandler, the analytics facade (not started: its events are seen through its test
// notice), a session and the privacy service. Time starts at 0 on the manual clock.
#include <memory>
#include <string>
#include <vector>

#include "ads/AdService.h"
#include "ads/AdServiceInstaller.h"
#include "analytics/AnalyticsService.h"
#include "analytics/AnalyticsSinkFixture.h"
#include "analytics/DayIndexTracker.h"
#include "analytics/FirebaseAppEvents.h"
#include "billing/IBillingProvider.h"
#include "framework/appconfig/IAppConfigurationProvider.h"
#include "framework/session/ISessionProvider.h"
#include "core/di/DiContainer.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/config/KorvelFrameworkConfigs.h"
#include "framework/logging/DebugAdapter.h"
#include "framework/settings/KorvelFrameworkSettings.h"
#include "privacy/PrivacyService.h"

namespace testsupport {

class AdServiceFixture : public AnalyticsSinkFixture {
protected:
    using Mediation = framework::ads::AdServiceInstaller::Mediation;

    std::shared_ptr<framework::KorvelFrameworkSettings> settings = std::make_shared<framework::KorvelFrameworkSettings>();
    std::shared_ptr<framework::KorvelFrameworkConfigs> configs = std::make_shared<framework::KorvelFrameworkConfigs>();
    std::shared_ptr<core::DiContainer> container;
    std::shared_ptr<framework::analytics::AnalyticsService> analytics;
    std::shared_ptr<framework::ads::AdService> ads;
    // One analytics event, copied so that it outlives the notice that delivered it.
    struct Tracked {
        std::string name;
        core::Json parameters;
    };
    std::vector<Tracked> tracked;
    core::Subscription trackedEvents;

    static std::shared_ptr<framework::IDebugAdapter> Adapter() {
        return std::make_shared<framework::DebugAdapter>(framework::KorvelLogLevel::ALL);
    }

    framework::ads::AdService& Build(Mediation mediation = Mediation::Sondel) {
        container = core::DiContainer::Create();
        container->Bind<framework::IDebugAdapter>().FromInstance(Adapter()).AsSingle();
        container->Bind<framework::KorvelFrameworkSettings>().FromInstance(settings).AsSingle();
        container->Bind<framework::KorvelFrameworkConfigs>().FromInstance(configs).AsSingle();
        // Created by hand rather than by the container, so that tests keep the concrete type and
        // can reach its test notice and user properties. It shares the settings and configs
        // objects with the container.
        analytics = std::make_shared<framework::analytics::AnalyticsService>(Adapter(), settings, configs);
        // Listening starts before the ad service exists, so events sent during its start are
        // recorded too.
        trackedEvents =
            analytics->OnTrackEventForTest.Add([this](const std::string& name, const core::Json& parameters) {
                tracked.push_back({name, parameters});
            });
        container->Bind<framework::analytics::IAnalyticsProvider>().FromInstance(analytics).AsSingle();
        container->Bind<framework::analytics::IFirebaseAppEvents>()
            .To<framework::analytics::FirebaseAppEvents>()
            .AsSingle();
        container->Bind<framework::ISessionProvider>().FromInstance(session).AsSingle();
        framework::ads::AdServiceInstaller::Install(*container, mediation);
        container->Initialize();
        ads = container->Resolve<framework::ads::AdService>();
        return *ads;
    }
    // Builds the service and runs its loading step; the SDK's placements fill within a second.
    framework::ads::AdService& Start(Mediation mediation = Mediation::Sondel) {
        Build(mediation);
        Await(ads->PreLoadInitAsync());
        Await(ads->LoadInitAsync());
        // Leaves the clock well short of ten seconds, so the first interstitial is still held back
        // by its display conditions.
        loop.RunSeconds(1.5);
        return *ads;
    }
    // Runs the loop until the unscaled clock reads at least `seconds`.
    void At(double seconds) { loop.RunSeconds(seconds + 1e-3 - loop.clock().unscaledTime()); }
    // Keeps the order of tracking, so back() is the newest event and at(0) the first. With no
    // match the list is empty and back() must not be called.
    std::vector<core::Json> TrackedOf(const std::string& name) const {
        std::vector<core::Json> found;
        for (const auto& t : tracked)
            if (t.name == name) found.push_back(t.parameters);
        return found;
    }
    services::ads::LocalAdNetwork& Network() { return services::ads::LocalAdNetwork::Current(); }
    std::vector<std::string> NetworkRecords(const std::string& kind) {
        std::vector<std::string> placements;
        for (const auto& r : Network().Records().Records(kind)) placements.push_back(r["placement"]);
        return placements;
    }

    // Runs before the members and the base fixture are destroyed, so the container is disposed
    // while they still exist. A test that never called Build has no container.
    ~AdServiceFixture() override {
        if (container) container->Dispose();
    }
};

} // namespace testsupport
