/*
 * Turns progression, design, ad and business events into JSON records in the local sink
 * "gameanalytics". The caller fills the shared settings object first and then calls Initialize,
 * which records a summary of it and opens the gate that every event method checks through Refused.
 * Events that pass build their own fields and go through Append, which attaches the custom fields.
 * Settings and gate live in the process context, so they last as long as it does.
 */
#include "services/analytics/GameAnalyticsSdk.h"

#include "core/context/ProcessContext.h"
#include "core/log/Log.h"
#include "services/analytics/LocalAnalyticsSink.h"

namespace services::analytics {
namespace {

struct GameAnalyticsState {
    GameAnalyticsSdk::Settings settings;
    bool initialized = false;
};
GameAnalyticsState& State() {
    return core::ProcessContext::Current().Get<GameAnalyticsState>();
}
services::JsonLinesRecorder& Sink() {
    return LocalAnalyticsSink::Get("gameanalytics");
}
// True means the caller must stop: the event is dropped with a warning and is not queued for after
// initialisation.
bool Refused(const std::string& what) {
    if (State().initialized) return false;
    core::Log::Warning("[GameAnalytics] " + what + " before initialisation refused");
    return true;
}
// Custom fields that are empty or not a JSON object leave no "customFields" key at all. The record
// is taken by value so that it can be extended and then moved into the sink.
void Append(const std::string& kind, core::Json record, const core::Json& customFields) {
    if (customFields.is_object() && !customFields.empty()) record["customFields"] = customFields;
    Sink().Append(kind, std::move(record));
}

} // namespace

const char* ToString(GameAnalyticsSdk::ProgressionStatus status) {
    switch (status) {
    case GameAnalyticsSdk::ProgressionStatus::Start:
        return "Start";
    case GameAnalyticsSdk::ProgressionStatus::Complete:
        return "Complete";
    case GameAnalyticsSdk::ProgressionStatus::Fail:
        return "Fail";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer; it reads
    // as "Start".
    return "Start";
}

// Hands out the live settings, not a copy. Initialize reads them once, so changes made after it do
// not show in the "initialize" record.
GameAnalyticsSdk::Settings& GameAnalyticsSdk::SettingsObject() {
    return State().settings;
}

bool GameAnalyticsSdk::IsInitialized() {
    return State().initialized;
}

void GameAnalyticsSdk::Initialize() {
    // Later calls do nothing, so there is one "initialize" record per process context.
    if (State().initialized) return;
    const auto& settings = State().settings;
    core::Json platforms = core::Json::array();
    // Only the presence of each key is written. A platform with gameKey "abc" and an empty
    // secretKey gives hasGameKey true and hasSecretKey false.
    for (const auto& p : settings.platforms)
        platforms.push_back(core::Json{{"platform", p.platform},
                                       {"hasGameKey", !p.gameKey.empty()},
                                       {"hasSecretKey", !p.secretKey.empty()}});
    State().initialized = true;
    Sink().Append("initialize", core::Json{{"platforms", platforms},
                                           {"build", settings.build},
                                           {"submitFpsAverage", settings.submitFpsAverage},
                                           {"submitFpsCritical", settings.submitFpsCritical},
                                           {"submitErrors", settings.submitErrors}});
}

void GameAnalyticsSdk::NewProgressionEvent(ProgressionStatus status, const std::vector<std::string>& progression,
                                           std::optional<std::int32_t> score, const core::Json& customFields) {
    if (Refused("progression event")) return;
    core::Json record{{"status", ToString(status)}, {"progression", progression}};
    // A score of 0 is written, while an absent one leaves the key out.
    if (score) record["score"] = *score;
    Append("progression", std::move(record), customFields);
}

void GameAnalyticsSdk::NewDesignEvent(const std::string& eventName, std::optional<float> eventValue,
                                      const core::Json& customFields) {
    if (Refused("design event")) return;
    core::Json record{{"eventId", eventName}};
    if (eventValue) record["value"] = *eventValue;
    Append("design", std::move(record), customFields);
}

void GameAnalyticsSdk::NewAdEvent(std::int32_t adAction, std::int32_t adType, const std::string& adSdkName,
                                  const std::string& adPlacement, const core::Json& customFields) {
    if (Refused("ad event")) return;
    Append("ad",
           core::Json{{"action", adAction}, {"type", adType}, {"sdkName", adSdkName}, {"placement", adPlacement}},
           customFields);
}

void GameAnalyticsSdk::NewBusinessEvent(const std::string& currency, std::int32_t amount,
                                        const std::string& itemType, const std::string& itemId,
                                        const std::string& cartType, const core::Json& customFields) {
    if (Refused("business event")) return;
    Append("business",
           core::Json{{"currency", currency},
                      {"amount", amount},
                      {"itemType", itemType},
                      {"itemId", itemId},
                      {"cartType", cartType}},
           customFields);
}

} // namespace services::analytics
