#include "analytics/AnalyticsService.h"

#include <chrono>
#include <stdexcept>

#include "analytics/DayIndexTracker.h"
#include "analytics/FacebookWrapper.h"
#include "analytics/FirebaseAnalyticsWrapper.h"
#include "analytics/GameAnalyticsWrapper.h"
#include "analytics/ParameterSanitizer.h"
#include "analytics/SondelAnalyticsWrapper.h"
#include "billing/IBillingProvider.h"
#include "core/text/AsciiCase.h"
#include "core/time/DeviceClock.h"
#include "engine/app/Application.h"
#include "engine/app/SystemInfo.h"
#include "engine/loop/FrameLoop.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/appconfig/IAppConfigurationProvider.h"
#include "framework/config/KorvelFrameworkConfigs.h"
#include "framework/data/KorvelFrameworkData.h"
#include "framework/logging/KorvelLog.h"
#include "framework/session/ISessionProvider.h"
#include "framework/settings/KorvelFrameworkSettings.h"

namespace framework::analytics {
namespace {

bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n\v\f") == std::string::npos;
}

// Device identifiers go to the sinks, never to an info line.
bool IsIdentifier(const std::string& property) {
    for (const auto& name : SondelAnalyticsWrapper::ParametersBlackList())
        if (name == property) return true;
    return false;
}

// The map with `extras` added; an extra that would replace one of the call's own keys is refused.
core::Json WithExtras(core::Json map, const core::Json& extras) {
    if (!extras.is_object()) return map;
    for (auto it = extras.begin(); it != extras.end(); ++it) {
        if (map.contains(it.key()))
            throw std::invalid_argument("An item with the same key has already been added. Key: " + it.key());
        map[it.key()] = it.value();
    }
    return map;
}

// price x 100 x store cut in decimal arithmetic, truncated: 4.99 at 0.85 gives 424.
std::int32_t BusinessAmount(double price, float storeCut) {
    // The price as a decimal of six places and the cut as the float's seven significant digits.
    const auto priceMicros = static_cast<__int128>(std::llround(price * 1e6));
    const auto cutE7 = static_cast<__int128>(std::llround(static_cast<double>(storeCut) * 1e7));
    const __int128 amount = priceMicros * 100 * cutE7 / static_cast<__int128>(10000000000000LL);
    return static_cast<std::int32_t>(amount);
}

} // namespace

AnalyticsService::AnalyticsService(std::shared_ptr<IDebugAdapter> debugAdapter,
                                   std::shared_ptr<KorvelFrameworkSettings> settings,
                                   std::shared_ptr<KorvelFrameworkConfigs> configs,
                                   std::shared_ptr<DayIndexTracker> dayIndexTracker,
                                   std::shared_ptr<IAppConfigurationProvider> appConfiguration)
    : BaseService(std::move(debugAdapter), Tag), settings_(std::move(settings)), configs_(std::move(configs)),
      dayIndexTracker_(std::move(dayIndexTracker)), appConfiguration_(std::move(appConfiguration)) {
    // The configuration may be set before the sinks start; they keep the value as their Parts say.
    if (appConfiguration_)
        configSet_ = appConfiguration_->OnConfigSet().Add(
            [this] { SetUserProperty("app_config_hash", appConfiguration_->GetConfigsHashcode(), false); });
}

AnalyticsService::~AnalyticsService() {
    // The parent SDK's sink must not keep an analytics object over a session that goes with us.
    SondelAnalyticsWrapper::Dispose();
}

void AnalyticsService::Construct(core::Optional<billing::IBillingProvider> billing,
                                 core::Optional<ISessionProvider> session) {
    billing_ = billing;
    session_ = session;
}

// ---- life cycle

core::Task<void> AnalyticsService::LoadInitAsync() {
    co_await BaseService::LoadInitAsync();
    // Analytics works offline, so this runs after an offline PreLoad too.
    co_await InitializeAnalytics();
}

core::Task<void> AnalyticsService::InitializeAnalytics() {
    // A reconnection's start-up runs on its own: it stops where the container let the service go.
    const core::CancellationToken lifetime = LifetimeToken();
    Log("Initializing analytics providers");
    // Consent and advertiser tracking count as given for the whole start-up.
    const bool consent = true;
    const bool tracking = true;
    const bool newUser = KorvelFrameworkData::IsNewUser();
    if (newUser) {
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                                 core::DeviceClock::Current().utcNow().time_since_epoch())
                                 .count();
        engine::PlayerPrefs::SetString(FirstOpenTimeKey, std::to_string(seconds));
    }

    FirebaseCrashlyticsWrapper::InitKeys(consent);
    FirebaseCrashlyticsWrapper::SetCustomKey("KorvelFrameworkAppVersion", engine::Application::version());

    auto facebook = FacebookWrapper::Init(consent, tracking);
    co_await facebook;
    if (lifetime.IsCancellationRequested()) co_return;
    if (settings_) GameAnalyticsWrapper::PrepareGameAnalytics(*settings_);
    auto gameAnalytics = GameAnalyticsWrapper::Init(consent, tracking);
    co_await gameAnalytics;
    if (lifetime.IsCancellationRequested()) co_return;
    auto sondel = SondelAnalyticsWrapper::Init(session_, billing_, settings_);
    co_await sondel;
    if (lifetime.IsCancellationRequested()) co_return;

    if (billing_ && !purchaseComplete_) {
        // Only succeeded purchases count; restores and the start-up replay flag do not matter here.
        purchaseComplete_ =
            billing_->OnPurchaseComplete().Add([this](const billing::PurchaseData& data, bool) {
                if (data.status == billing::KorvelPurchaseStatus::Succeeded) TrackPurchase(data);
            });
    }

    if (dayIndexTracker_)
        if (auto due = dayIndexTracker_->Initialize())
            for (const auto& entry : *due)
                TrackEvent("reach_day_" + std::to_string(entry.DayIndex));

    SubscribeTrackEvent();
    canCount_ = true;

    SetUserProperty("is_new_user", newUser ? 1 : 0, false);
    SetUserProperty("dev_mode", false, false);
    SetUserProperty("custom_first_open_time", FirstOpenTime(), false);
    SetUserProperty("idfa", "null", false);
    const std::string idfv = engine::SystemInfo::deviceUniqueIdentifier();
    SetUserProperty("idfv", idfv.empty() ? std::string("null") : idfv, false);
    CheckInternetStatus();

    SetIsReady(true);
    Log("Analytics initialization completed");
}

void AnalyticsService::CheckInternetStatus() {
    const std::string status = engine::ToString(engine::Application::internetReachability());
    if (status == lastInternetStatus_) return;
    SetUserProperty("internet_status", status, false);
    lastInternetStatus_ = status;
}

void AnalyticsService::InitializeOfflineMode() {
    LogWarning("Initializing analytics in offline mode");
    SubscribeTrackEvent();
    canCount_ = true;
    SetUserProperty("dev_mode", false, false);
    // Not remembered as the last status: the next full start-up sends the real one.
    SetUserProperty("internet_status", "NotReachable", false);
    SetIsReady(true);
}

core::Task<void> AnalyticsService::OnConnectionRestored() {
    Log("Connection restored - reinitializing analytics");
    // The start-up subscribes again.
    trackEvent_.Reset();
    SondelAnalyticsWrapper::Reinitialize();
    InitializeAnalytics().Forget();
    return core::Tasks::CompletedTask();
}

void AnalyticsService::Dispose() {
    trackEvent_.Reset();
    userProperties_.clear();
    lastInternetStatus_.clear();
    SondelAnalyticsWrapper::Dispose();
    BaseService::Dispose();
}

void AnalyticsService::SubscribeTrackEvent() {
    if (trackEvent_) return;
    trackEvent_ =
        KorvelFrameworkData::OnTrackEvent.Add([this](const std::string& name) { TrackEvent(name); });
}

void AnalyticsService::Tick() {
    if (!canCount_ || timers_.empty()) return;
    const auto step = static_cast<float>(engine::Time::deltaTime());
    for (auto& timer : timers_)
        timer.Tick(step);
}

// ---- events

void AnalyticsService::TrackEvent(const std::string& eventName) {
    if (IsBlank(eventName)) return;
    FirebaseAnalyticsWrapper::LogAppEvent(eventName);
    try {
        SondelAnalyticsWrapper::TrackEvent(eventName);
    } catch (const std::exception& e) {
        LogError("Sondel TrackEvent (no params) failed for '" + eventName + "': " + e.what());
    }
    OnTrackEventForTest.Invoke(eventName, nullptr);
    Log("Tracking Regular Event : " + eventName);
}

void AnalyticsService::TrackEvent(const std::string& eventName, const core::Json& parameter) {
    if (IsBlank(eventName)) {
        LogWarning("TrackEvent called with null or whitespace event name. Skipping.");
        return;
    }
    const core::Json sanitized = SanitizeParameters(parameter);
    try {
        SondelAnalyticsWrapper::TrackEvent(eventName, sanitized);
    } catch (const std::exception& e) {
        LogError("Sondel TrackEvent failed for '" + eventName + "': " + e.what());
    }
    OnTrackEventForTest.Invoke(eventName, sanitized);
    Log("Tracking Event With Params : " + eventName + " , params : " + core::WriteJson(sanitized));
}

void AnalyticsService::TrackLogProgress(const std::string& progress, std::int32_t status) {
    const core::Json parameters{{"progress_name", progress}, {"progress_status", status}};
    FacebookWrapper::LogAppEvent("log_progress", std::nullopt, parameters);
    GameAnalyticsWrapper::TrackDesignEvent("log_progress", static_cast<float>(status), parameters);
    FirebaseAnalyticsWrapper::LogAppEvent("log_progress", parameters);
    TrackEvent("log_progress", parameters);
}

void AnalyticsService::TrackProgression(const std::string& eventName, const ProgressionEvent& progressionEvent) {
    Log("# Progression # " + progressionEvent.ToString());
    core::Json map = core::Json::object();
    map["progression01"] = core::AsciiLower(progressionEvent.Progression01);
    map["progression02"] = core::AsciiLower(progressionEvent.Progression02);
    map["progression_value"] = core::AsciiLower(progressionEvent.ProgressionValue());
    const core::Json other = progressionEvent.NonNumericEventParams();
    for (auto it = other.begin(); it != other.end(); ++it)
        map[it.key()] = it.value();
    TrackEvent(eventName, map);
    GameAnalyticsWrapper::TrackProgressEvent(progressionEvent, progressionEvent.Progression02, std::nullopt,
                                             core::Json());
}

void AnalyticsService::LogPostInstallEvent(const std::string& eventName) {
    SondelAnalyticsWrapper::LogPostInstallEvent(eventName);
}

void AnalyticsService::SetCurrentScene(const std::string& scene) {
    FirebaseAnalyticsWrapper::SetSceneView(scene);
    TrackEvent("screen_changed", core::Json{{"screen_name", scene}});
}

void AnalyticsService::TrackCrash(const std::exception& exception) {
    FirebaseCrashlyticsWrapper::LogException(exception);
}

// ---- user properties

void AnalyticsService::RaiseSetUserPropertyForTest(const std::string& name, const std::string& value) {
    userProperties_[name] = value;
    try {
        onSetUserPropertyForTest_.Invoke(name, value);
    } catch (const std::exception& e) {
        LogWarning(std::string("OnSetUserPropertyForTest invocation threw but was swallowed: ") + e.what());
    }
}

core::Subscription AnalyticsService::SubscribeSetUserPropertyForTest(
    std::function<void(const std::string&, const std::string&)> handler) {
    for (const auto& [name, value] : userProperties_) {
        try {
            handler(name, value);
        } catch (const std::exception& e) {
            LogWarning(std::string("OnSetUserPropertyForTest subscriber threw during replay: ") + e.what());
        }
    }
    return onSetUserPropertyForTest_.Add(std::move(handler));
}

void AnalyticsService::SetUserProperty(const std::string& property, const core::Json& value, bool refreshCatalog) {
    if (IsBlank(property)) {
        LogWarning("SetUserProperty called with null or empty key. Skipping operation.");
        return;
    }
    const std::string text = core::WriteJson(value.is_null() ? core::Json("null") : value);
    RaiseSetUserPropertyForTest(property, text);
    try {
        FirebaseAnalyticsWrapper::SetUserProperty(property, text);
        FirebaseCrashlyticsWrapper::SetCustomKey(property, text);
        SondelAnalyticsWrapper::SetUserProperty(property, core::Json(text), refreshCatalog);
    } catch (const std::exception& e) {
        LogError("SetUserProperty forwarding failed for key '" + property + "': " + e.what());
    }
    const std::string line = "Setting User Property : " + property + "  *****  " + text;
    if (IsIdentifier(property))
        KorvelLog::LogDebug(Tag, line);
    else
        Log(line);
}

void AnalyticsService::SetUserProperties(const core::Json& param, bool refreshCatalog) {
    if (!param.is_object()) {
        LogWarning("SetUserProperties called with a null dictionary. Skipping operation.");
        return;
    }
    core::Json texts = core::Json::object();
    for (auto it = param.begin(); it != param.end(); ++it) {
        if (it.key().empty() || it.value().is_null()) continue;
        texts[it.key()] = core::WriteJson(it.value());
    }
    for (auto it = texts.begin(); it != texts.end(); ++it)
        RaiseSetUserPropertyForTest(it.key(), it.value().get<std::string>());
    try {
        for (auto it = texts.begin(); it != texts.end(); ++it) {
            FirebaseAnalyticsWrapper::SetUserProperty(it.key(), it.value().get<std::string>());
            FirebaseCrashlyticsWrapper::SetCustomKey(it.key(), it.value().get<std::string>());
        }
        SondelAnalyticsWrapper::SetUserProperties(texts, refreshCatalog);
    } catch (const std::exception& e) {
        LogError(std::string("SetUserProperties forwarding failed: ") + e.what());
    }
    // A whole map of profile fields: a debug line.
    KorvelLog::LogDebug(Tag, "Setting User Properties : " + core::WriteJson(texts));
}

std::string AnalyticsService::FirstOpenTime() const {
    const std::string stored = engine::PlayerPrefs::GetString(FirstOpenTimeKey);
    return stored.empty() ? "0" : stored;
}

void AnalyticsService::SetConsent(bool consent) {
    FacebookWrapper::SetConsent(consent);
    GameAnalyticsWrapper::SetConsent(consent);
    FirebaseAnalyticsWrapper::SetConsent(consent);
}

// ---- purchases

void AnalyticsService::TrackPurchase(const billing::PurchaseData& data) {
    const float storeCut = configs_ && configs_->Data() ? configs_->Data()->storeCut : 0.85f;
    GameAnalyticsWrapper::TrackBusinessEvent(data.currencyCode.value_or(""), BusinessAmount(data.price, storeCut),
                                             "null", data.name.empty() ? std::string("null") : data.name, "null",
                                             core::Json());
}

// ---- impressions and ad hooks

void AnalyticsService::TrackImpression(const std::string& adType, double revenue, const std::string& networkName,
                                       const std::string& placementName, const core::Json& extras) {
    core::Json map{{"ad_type", adType}, {"revenue", revenue}, {"networkName", networkName}, {"placement", placementName}};
    map = WithExtras(std::move(map), extras);
    TrackEvent("custom_ad_impression", map);
    ImpressionData data;
    data.ADType = adType;
    data.Revenue = revenue;
    data.NetworkName = networkName;
    data.Placement = placementName;
    data.Extras = extras.is_object() ? extras : core::Json::object();
    onImpressionTracked_.Invoke(data);
}

void AnalyticsService::OnMaxImpressionTracked(double revenue, const std::string& networkName, const std::string&,
                                              const std::string& adType, const std::string&,
                                              const std::string& placementName, const core::Json& extras) {
    TrackImpression(adType, revenue, networkName, placementName, extras);
}

void AnalyticsService::OnSondelImpressionTracked(double revenue, const std::string& networkName,
                                                 const std::string& adUnit, const std::string&,
                                                 const std::string& placementName, const core::Json& extras) {
    TrackImpression(adUnit, revenue, networkName, placementName, extras);
}

void AnalyticsService::OnIronsourceImpressionTracked(double revenue, const std::string& networkName,
                                                     const std::string& adUnit, const std::string&,
                                                     const std::string& placementName, const core::Json& extras) {
    TrackImpression(adUnit, revenue, networkName, placementName, extras);
}

void AnalyticsService::OnRewardedShown(const std::string& placement, const core::Json& extras) {
    TrackEvent("rewarded_trigger", WithExtras(core::Json{{"placement", placement}}, extras));
}

void AnalyticsService::OnPortfolioShown(const std::string& placement) {
    TrackEvent("portfolio_trigger", core::Json{{"placement", placement}});
}

void AnalyticsService::TrackAdEvent(AdAction action, AdType type, const ImpressionData& data) {
    GameAnalyticsWrapper::TrackAdEvent(action, type, data.MediationType, data.Placement, core::Json());
}

void AnalyticsService::OnRewardedShown(const ImpressionData& data) {
    TrackAdEvent(AdAction::Show, AdType::RewardedVideo, data);
}
void AnalyticsService::OnRewardedClicked(const ImpressionData& data) {
    TrackAdEvent(AdAction::Clicked, AdType::RewardedVideo, data);
}
void AnalyticsService::OnInterstitialShown(const ImpressionData& data) {
    TrackAdEvent(AdAction::Show, AdType::Interstitial, data);
}
void AnalyticsService::OnInterstitialClicked(const ImpressionData& data) {
    TrackAdEvent(AdAction::Clicked, AdType::Interstitial, data);
}
void AnalyticsService::OnAppOpenShown(const ImpressionData& data) {
    TrackAdEvent(AdAction::Show, AdType::AppOpen, data);
}
void AnalyticsService::OnAppOpenClicked(const ImpressionData& data) {
    TrackAdEvent(AdAction::Clicked, AdType::AppOpen, data);
}
void AnalyticsService::OnBannerShow(const ImpressionData& data) {
    TrackAdEvent(AdAction::Show, AdType::Banner, data);
}
void AnalyticsService::OnBannerClick(const ImpressionData& data) {
    TrackAdEvent(AdAction::Clicked, AdType::Banner, data);
}

// ---- levels

bool AnalyticsService::CheckGameEvent(const std::shared_ptr<GameEvent>& gameEvent) const {
    if (!gameEvent) {
        LogError("gameEvent can not be null!");
        return false;
    }
    if (gameEvent->LevelId().empty()) {
        LogError("gameEvent can not be null or empty!");
        return false;
    }
    return true;
}

void AnalyticsService::SetLevelId(std::int32_t levelIndex, const std::string& levelId) {
    FirebaseCrashlyticsWrapper::SetLevelIdKey(levelId);
    FirebaseCrashlyticsWrapper::SetLevelKey(levelIndex);
}

void AnalyticsService::OnGameStarted(std::shared_ptr<GameEvent> gameEvent) {
    if (!CheckGameEvent(gameEvent)) return;
    SetLevelId(gameEvent->LevelIndex(), gameEvent->LevelId());
    if (settings_)
        for (const auto& entry : settings_->ReachLevelEvents)
            if (entry.LevelIndex == gameEvent->LevelIndex())
                TrackEvent("reach_level_" + std::to_string(entry.LevelIndex));
    timers_.emplace_back(gameEvent->LevelIndex(), gameEvent->LevelId());
    TrackProgression("custom_level_start", *gameEvent);
}

void AnalyticsService::OnGamePlayed(std::shared_ptr<GameEvent> gameEvent) {
    if (!CheckGameEvent(gameEvent)) return;
    const CustomDuration wanted(gameEvent->LevelIndex(), gameEvent->LevelId());
    // The newest timer of the same level closes.
    for (auto it = timers_.rbegin(); it != timers_.rend(); ++it) {
        if (!it->IsEqual(wanted)) continue;
        if (gameEvent->duration <= 0.0f) gameEvent->duration = it->Duration();
        timers_.erase(std::next(it).base());
        break;
    }
    if (gameEvent->duration <= 0.0f) gameEvent->duration = 0.0f;
    TrackProgression("custom_level_end", *gameEvent);
}

} // namespace framework::analytics
