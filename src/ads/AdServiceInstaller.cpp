/*
 * Turns a mediation choice into container bindings for the whole ad layer. Install reads the
 * settings once, derives the choice and the ad unit ids from them, binds both together with the
 * portfolio unit, and then binds one of two families of format units with its matching service.
 * The factories capture copies of these values and look up their other collaborators only when the
 * container calls them. The settings therefore have to be resolvable before Install runs, while
 * analytics, session and privacy may be bound later.
 */
#include "ads/AdServiceInstaller.h"

#include "ads/placeholder/PlaceholderAds.h"
#include "ads/sondel/SondelAdsSdkHandler.h"
#include "ads/sondel/SondelUnits.h"
#include "ads/units/PortfolioAd.h"
#include "analytics/IAnalyticsProvider.h"
#include "core/di/DiContainer.h"
#include "framework/config/KorvelFrameworkConfigs.h"
#include "framework/session/ISessionProvider.h"
#include "framework/settings/AdUnitDetails.h"
#include "framework/settings/KorvelFrameworkSettings.h"
#include "privacy/IPrivacyProvider.h"

namespace framework::ads {
namespace {

// The chosen mediation, reported to analytics once the container starts.
struct AdMediationChoice {
    std::string assembly;
    std::string mediationType;
};

// Binds the abstract Unit type to a factory that makes a Concrete, so code that asks for a
// BannerAd, for example, need not know which mediation is active. Concrete must derive from Unit
// and accept the three constructor arguments used below.
template <typename Unit, typename Concrete>
void BindUnit(core::DiContainer& container, std::string adUnit) {
    // The id is captured by value because the factory outlives this call; changing the bound
    // AdUnitDetails afterwards does not alter the id a unit receives.
    container.Bind<Unit>()
        .FromMethod([adUnit](core::DiContainer& c) -> std::shared_ptr<Unit> {
            return std::make_shared<Concrete>(c.TryResolve<analytics::IAnalyticsProvider>(), adUnit, true);
        })
        .AsSingle();
}

AdServiceParts PartsFrom(core::DiContainer& c) {
    // This is positional aggregate initialization, so the order must match the field order of
    // AdServiceParts. Only the debug adapter goes through Resolve; the other parts use TryResolve.
    return AdServiceParts{c.Resolve<IDebugAdapter>(),
                          c.TryResolve<KorvelFrameworkSettings>(),
                          c.TryResolve<KorvelFrameworkConfigs>(),
                          c.TryResolve<analytics::IAnalyticsProvider>(),
                          c.TryResolve<AdUnitDetails>(),
                          c.TryResolve<BannerAd>(),
                          c.TryResolve<InterstitialAd>(),
                          c.TryResolve<RewardedVideoAd>(),
                          c.TryResolve<AppOpenAd>(),
                          c.TryResolve<PortfolioAd>(),
                          c.TryResolve<ISessionProvider>(),
                          c.TryResolve<privacy::IPrivacyProvider>()};
}

} // namespace

void AdServiceInstaller::Install(core::DiContainer& container, Mediation mediation) {
    auto settings = container.TryResolve<KorvelFrameworkSettings>();
    AdMediationChoice choice = mediation == Mediation::Sondel ? AdMediationChoice{SONDEL_ASSEMBLY, "Sondel"}
                                                              : AdMediationChoice{PLACEHOLDER_ASSEMBLY, "Placeholder"};
    // A placeholder mediation, or Sondel without settings, gets default-constructed unit details
    // instead of configured ids.
    auto adUnits = mediation == Mediation::Sondel && settings ? std::make_shared<AdUnitDetails>(settings->SondelSdkAdUnits())
                                                              : std::make_shared<AdUnitDetails>();
    container.Bind<AdMediationChoice>()
        .FromMethod([choice](core::DiContainer& c) {
            // Analytics is optional here: without it the choice is still created and only the user
            // property is left out.
            if (auto analytics = c.TryResolve<analytics::IAnalyticsProvider>())
                analytics->SetUserProperty("mediation_type", choice.mediationType, false);
            return std::make_shared<AdMediationChoice>(choice);
        })
        .AsSingle()
        .NonLazy();
    container.Bind<AdUnitDetails>().FromInstance(adUnits).AsSingle();

    // Portfolio ids come straight from the settings under either mediation, and the list stays
    // empty when there are no settings.
    std::vector<std::string> portfolio;
    if (settings)
        for (const auto& id : settings->PortfolioAdUnits())
            portfolio.push_back(id.Value());
    container.Bind<PortfolioAd>()
        .FromMethod([portfolio](core::DiContainer& c) {
            return std::make_shared<PortfolioAd>(c.TryResolve<analytics::IAnalyticsProvider>(), portfolio, true);
        })
        .AsSingle();

    if (choice.assembly != PLACEHOLDER_ASSEMBLY) {
        BindUnit<BannerAd, SondelBanner>(container, adUnits->BannerAdUnit.Value());
        BindUnit<InterstitialAd, SondelInterstitial>(container, adUnits->InterstitialAdUnit.Value());
        BindUnit<RewardedVideoAd, SondelRewarded>(container, adUnits->RewardedVideoAdUnit.Value());
        BindUnit<AppOpenAd, SondelAppOpenAd>(container, adUnits->AppOpenAdUnit.Value());
        container.Bind<IAdProvider, IKorvelFrameworkDisposable, IKorvelFrameworkAddonInitializable, AdService>()
            .To<SondelAdsSdkHandler>()
            .AsSingle();
        // Leaving here keeps the placeholder classes from being bound to the same unit and service
        // types a second time.
        return;
    }
    BindUnit<BannerAd, PlaceholderBannerAd>(container, adUnits->BannerAdUnit.Value());
    BindUnit<InterstitialAd, PlaceholderInterstitialAd>(container, adUnits->InterstitialAdUnit.Value());
    BindUnit<RewardedVideoAd, PlaceholderRewardedVideoAd>(container, adUnits->RewardedVideoAdUnit.Value());
    BindUnit<AppOpenAd, PlaceholderAppOpenAd>(container, adUnits->AppOpenAdUnit.Value());
    // PlaceholderAdService is also bound under its own type, and a factory passes it the gathered
    // parts.
    container
        .Bind<IAdProvider, IKorvelFrameworkDisposable, IKorvelFrameworkAddonInitializable, AdService,
              PlaceholderAdService>()
        .FromMethod([](core::DiContainer& c) { return std::make_shared<PlaceholderAdService>(PartsFrom(c)); })
        .AsSingle();
}

} // namespace framework::ads
