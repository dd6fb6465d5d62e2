/*
 * Declares what the game may ask of the framework: a gateway with events, a ready flag and a
 * restart, and a set of service getters reached through it. The gateway implementation fills the
 * plain holder at the end once, in its constructor, and hands it out as a const reference to the
 * getter interface. The getters return shared_ptr copies, so a provider fetched here stays alive
 * for as long as the caller keeps the pointer.
 */
#pragma once
// The game's one entry point into the framework.
#include <memory>

#include "ads/IAdProvider.h"
#include "analytics/IAnalyticsProvider.h"
#include "billing/IBillingProvider.h"
#include "core/events/Event.h"
#include "framework/appconfig/IAppConfigurationProvider.h"
#include "framework/session/ISessionProvider.h"
#include "privacy/IPrivacyProvider.h"
#include "privacy/notifications/INotificationProvider.h"
#include "privacy/rating/IRatingProvider.h"

namespace framework {

class IKorvelFrameworkServices {
public:
    virtual ~IKorvelFrameworkServices() = default;
    virtual std::shared_ptr<ads::IAdProvider> Ad() const = 0;
    virtual std::shared_ptr<analytics::IAnalyticsProvider> Analytics() const = 0;
    virtual std::shared_ptr<ISessionProvider> Session() const = 0;
    virtual std::shared_ptr<billing::IBillingProvider> Billing() const = 0;
    virtual std::shared_ptr<rating::IRatingProvider> Rating() const = 0;
    virtual std::shared_ptr<privacy::IPrivacyProvider> Privacy() const = 0;
    virtual std::shared_ptr<IAppConfigurationProvider> AppConfiguration() const = 0;
    virtual std::shared_ptr<notifications::INotificationProvider> Notification() const = 0;
};

// The event getters and Services return references to objects inside the gateway, so none of them
// may be used after the gateway is gone.
class IKorvelFrameworkGateway {
public:
    virtual ~IKorvelFrameworkGateway() = default;
    virtual core::Event<bool>& OnApplicationPause() = 0;
    virtual core::Event<bool>& OnApplicationFocus() = 0;
    virtual core::Event<>& OnBeforeRestart() = 0;
    // Turns true when a start-up run has succeeded and false again as soon as the gateway is
    // disposed, which includes the first part of a restart.
    virtual bool IsReady() const = 0;
    virtual const IKorvelFrameworkServices& Services() const = 0;
    virtual void Restart() = 0;
    // canShowAd decides about the ad counter alone: with false the counter stays as it is and the
    // game event still goes to analytics.
    virtual void OnGamePlayed(std::shared_ptr<analytics::GameEvent> gameEvent, bool canShowAd) = 0;
};

// The plain holder of the eight services; it does not own them (the container does).
class KorvelFrameworkServices final : public IKorvelFrameworkServices {
public:
    std::shared_ptr<ads::IAdProvider> Ad() const override { return ad; }
    std::shared_ptr<analytics::IAnalyticsProvider> Analytics() const override { return analytics; }
    std::shared_ptr<ISessionProvider> Session() const override { return session; }
    std::shared_ptr<billing::IBillingProvider> Billing() const override { return billing; }
    std::shared_ptr<rating::IRatingProvider> Rating() const override { return rating; }
    std::shared_ptr<privacy::IPrivacyProvider> Privacy() const override { return privacy; }
    std::shared_ptr<IAppConfigurationProvider> AppConfiguration() const override { return appConfiguration; }
    std::shared_ptr<notifications::INotificationProvider> Notification() const override { return notification; }

    // Public so that the gateway's constructor can fill them; readers get the const interface. A
    // field nobody has set is null, and its getter then returns null.
    std::shared_ptr<ads::IAdProvider> ad;
    std::shared_ptr<analytics::IAnalyticsProvider> analytics;
    std::shared_ptr<ISessionProvider> session;
    std::shared_ptr<billing::IBillingProvider> billing;
    std::shared_ptr<rating::IRatingProvider> rating;
    std::shared_ptr<privacy::IPrivacyProvider> privacy;
    std::shared_ptr<IAppConfigurationProvider> appConfiguration;
    std::shared_ptr<notifications::INotificationProvider> notification;
};

} // namespace framework
