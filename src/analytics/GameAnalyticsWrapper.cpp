/*
 * Wraps each analytics call in an event object and either sends it to the GameAnalytics SDK or
 * queues it until Init has started the SDK. PrepareGameAnalytics fills the SDK's settings object
 * with keys and build data, Init applies consent, starts the SDK and sends the queue in order, and
 * the Track methods all go through Submit. An event holds its own copy of its data, so it can be
 * sent long after the call that made it. The static methods share one state record in the process
 * context, and refused consent empties the queue and blocks new events.
 */
#include "analytics/GameAnalyticsWrapper.h"

#include <fmt/format.h>

#include <set>
#include <vector>

#include "analytics/ProgressionEvent.h"
#include "core/context/ProcessContext.h"
#include "engine/app/Application.h"
#include "framework/logging/KorvelLog.h"
#include "framework/settings/KorvelFrameworkSettings.h"
#include "services/analytics/GameAnalyticsSdk.h"

namespace framework::analytics {
namespace {

using services::analytics::GameAnalyticsSdk;

struct GameAnalyticsState {
    bool isInitialized = false;
    // True until consent is refused, so events submitted before the first consent call are queued,
    // not dropped.
    bool isEnabled = true;
    bool consent = false;
    bool isAdvertiserTrackingEnabled = false;
    // The queue owns its events and is emptied from the front, which keeps their order of arrival.
    std::deque<std::unique_ptr<GameAnalyticsEvent>> queuedEvents;
};
GameAnalyticsState& State() {
    return core::ProcessContext::Current().Get<GameAnalyticsState>();
}

void Log(const std::string& message) {
    KorvelLog::Log(GameAnalyticsWrapper::Tag, message);
}

// Text made only of blanks gives an empty string; the early return keeps npos out of the length
// sum below.
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// A string is returned without JSON quotes, and other values as their JSON text, so the number 5
// becomes "5".
std::string PlainText(const core::Json& value) {
    return value.is_string() ? value.get<std::string>() : core::WriteJson(value);
}

// The search resumes where the part was removed, since the rest has moved up to that place:
// "up.up.x" gives "x". Text that only forms the part by joining across a removal stays: "uup.p.x"
// gives "up.x". The part must not be empty, or the loop would not end.
std::string RemoveAll(std::string text, const std::string& part) {
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
    return text;
}

// Custom fields that GameAnalytics takes: "up." removed from keys and values, entries with a full stop
// left out. Fields without "up." go unchanged, full stops included.
core::Json CleanDesignFields(const core::Json& fields) {
    if (!fields.is_object()) return fields;
    bool hasPrefix = false;
    for (auto it = fields.begin(); it != fields.end() && !hasPrefix; ++it)
        hasPrefix = it.key().find("up.") != std::string::npos ||
                    PlainText(it.value()).find("up.") != std::string::npos;
    // Returned as they are, these fields keep their JSON types; in the cleaned copy below each
    // value becomes text.
    if (!hasPrefix) return fields;
    try {
        core::Json cleaned = core::Json::object();
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            const std::string key = RemoveAll(it.key(), "up.");
            // The check follows the removal, so "up.coins" is kept as "coins" while "up.a.b"
            // becomes "a.b" and is left out.
            if (key.find('.') != std::string::npos) continue;
            const std::string value = RemoveAll(PlainText(it.value()), "up.");
            if (value.find('.') != std::string::npos) continue;
            // Two keys can become equal by cleaning, such as "up.level" and "level". The throw
            // then discards the whole cleaned copy, and the catch below returns the original
            // fields.
            if (cleaned.contains(key)) throw std::invalid_argument("An item with the same key has already been added. Key: " + key);
            cleaned[key] = value;
        }
        return cleaned;
    } catch (const std::exception& e) {
        Log(e.what());
        return fields;
    }
}

// A skipped level counts as complete and a quit one as failed. Text that matches none of the four
// names, empty text included, counts as a start.
GameAnalyticsSdk::ProgressionStatus StatusOf(const std::string& type) {
    if (type == "Success" || type == "Skip") return GameAnalyticsSdk::ProgressionStatus::Complete;
    if (type == "Fail" || type == "Quit") return GameAnalyticsSdk::ProgressionStatus::Fail;
    return GameAnalyticsSdk::ProgressionStatus::Start;
}

// A progression step whose path is one string with parts separated by "|". The path is split and
// checked only when the event is sent, so the logged JSON shows it whole.
class ProgressEvent final : public GameAnalyticsEvent {
public:
    ProgressEvent(GameAnalyticsSdk::ProgressionStatus status, std::string progress, std::optional<std::int32_t> score,
                  core::Json customFields)
        : status_(status), progress_(std::move(progress)), score_(score), customFields_(std::move(customFields)) {}
    core::Json ToJson() const override {
        core::Json json{{"status", services::analytics::ToString(status_)}, {"progress", progress_}};
        json["score"] = score_ ? core::Json(*score_) : core::Json();
        json["customFields"] = customFields_;
        return json;
    }
    // Errors are caught here, as in the other event classes, so that one failing event does not
    // stop Init from sending the rest of the queue.
    void Track() const override {
        try {
            std::vector<std::string> parts;
            std::size_t start = 0;
            // "world|3" gives two parts, and "world|" gives "world" and an empty part. An empty
            // path still gives one empty part.
            for (;;) {
                const auto bar = progress_.find('|', start);
                parts.push_back(progress_.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
                if (bar == std::string::npos) break;
                start = bar + 1;
            }
            for (auto& part : parts) {
                // Each part is measured on its own, in bytes. A part that is too long is cut and
                // the event still goes out.
                if (part.size() <= GameAnalyticsWrapper::MaxProgressionKeyCharLength) continue;
                KorvelLog::LogWarning(GameAnalyticsWrapper::Tag,
                                      fmt::format("Progression Key Length is {0}! Limit is {1}", part.size(),
                                                  GameAnalyticsWrapper::MaxProgressionKeyCharLength));
                part = part.substr(0, GameAnalyticsWrapper::MaxProgressionKeyCharLength);
            }
            // A path with four or more parts is dropped with a warning; it is not shortened to
            // three.
            if (parts.empty() || parts.size() > 3) {
                KorvelLog::LogWarning(GameAnalyticsWrapper::Tag,
                                      fmt::format("Progressions Length: {0}! Progressions Length must be 1 or 2 or 3",
                                                  parts.size()));
                return;
            }
            GameAnalyticsSdk::NewProgressionEvent(status_, parts, score_, customFields_);
        } catch (const std::exception& e) {
            Log(e.what());
        }
    }

private:
    GameAnalyticsSdk::ProgressionStatus status_;
    std::string progress_;
    std::optional<std::int32_t> score_;
    core::Json customFields_;
};

// A free-form event with an optional number. An absent value is logged as null and passed on as an
// empty optional.
class DesignEvent final : public GameAnalyticsEvent {
public:
    DesignEvent(std::string eventName, std::optional<float> eventValue, core::Json customFields)
        : eventName_(std::move(eventName)), eventValue_(eventValue), customFields_(std::move(customFields)) {}
    core::Json ToJson() const override {
        core::Json json{{"eventName", eventName_}};
        json["eventValue"] = eventValue_ ? core::Json(*eventValue_) : core::Json();
        json["customFields"] = customFields_;
        return json;
    }
    void Track() const override {
        try {
            // Design events are the only kind whose custom fields are cleaned. This happens at
            // sending, so the logged JSON still shows the fields as they were given.
            GameAnalyticsSdk::NewDesignEvent(eventName_, eventValue_, CleanDesignFields(customFields_));
        } catch (const std::exception& e) {
            Log(e.what());
        }
    }

private:
    std::string eventName_;
    std::optional<float> eventValue_;
    core::Json customFields_;
};

class AdEvent final : public GameAnalyticsEvent {
public:
    AdEvent(AdAction action, AdType type, std::string mediationType, std::string placement, core::Json customFields)
        : action_(action), type_(type), mediationType_(std::move(mediationType)), placement_(std::move(placement)),
          customFields_(std::move(customFields)) {}
    core::Json ToJson() const override {
        // The enums are logged as their raw numbers, before Track limits them, so the log can show
        // a value that the SDK does not receive.
        return core::Json{{"adAction", static_cast<int>(action_)},
                          {"adType", static_cast<int>(type_)},
                          {"mediationType", mediationType_},
                          {"placement", placement_},
                          {"customFields", customFields_}};
    }
    void Track() const override {
        // GameAnalytics knows actions and types 1 to 6 only.
        const auto inRange = [](int v) { return v >= 1 && v <= 6 ? v : 0; };
        try {
            // A number outside the range is sent as 0, for example 7 becomes 0, and the event
            // itself still goes out.
            GameAnalyticsSdk::NewAdEvent(inRange(static_cast<int>(action_)), inRange(static_cast<int>(type_)),
                                         mediationType_, placement_, customFields_);
        } catch (const std::exception& e) {
            Log(e.what());
        }
    }

private:
    AdAction action_;
    AdType type_;
    std::string mediationType_;
    std::string placement_;
    core::Json customFields_;
};

// A purchase event. Track hands its values to the SDK unchanged, custom fields included.
class BusinessEvent final : public GameAnalyticsEvent {
public:
    BusinessEvent(std::string currency, std::int32_t amount, std::string itemType, std::string itemID,
                  std::string cartType, core::Json customFields)
        : currency_(std::move(currency)), amount_(amount), itemType_(std::move(itemType)), itemID_(std::move(itemID)),
          cartType_(std::move(cartType)), customFields_(std::move(customFields)) {}
    core::Json ToJson() const override {
        return core::Json{{"currency", currency_}, {"amount", amount_},     {"itemType", itemType_},
                          {"itemID", itemID_},     {"cartType", cartType_}, {"customFields", customFields_}};
    }
    void Track() const override {
        try {
            GameAnalyticsSdk::NewBusinessEvent(currency_, amount_, itemType_, itemID_, cartType_, customFields_);
        } catch (const std::exception& e) {
            Log(e.what());
        }
    }

private:
    std::string currency_;
    std::int32_t amount_;
    std::string itemType_, itemID_, cartType_;
    core::Json customFields_;
};

} // namespace

// Writes keys, build version and reporting switches into the SDK's shared settings object. Init
// passes no keys of its own. When the settings hold no GameAnalytics keys, empty ones are written
// over whatever was there.
void GameAnalyticsWrapper::PrepareGameAnalytics(const KorvelFrameworkSettings& settings) {
    Log("Preparing GameAnalytics!");
    std::string gameKey, secretKey;
    if (settings.GameAnalyticsKeys) {
        gameKey = Trim(settings.GameAnalyticsKeys->GameKey.Value());
        secretKey = Trim(settings.GameAnalyticsKeys->SecretKey.Value());
    }
    auto& sdk = GameAnalyticsSdk::SettingsObject();
    // Updates the entry of a platform if there is one and appends it otherwise, so repeated
    // preparation adds no duplicates.
    auto upsert = [&](const std::string& platform) {
        for (auto& entry : sdk.platforms)
            if (entry.platform == platform) {
                entry.gameKey = gameKey;
                entry.secretKey = secretKey;
                return;
            }
        sdk.platforms.push_back({platform, gameKey, secretKey});
    };
    // The iOS entry is written on every platform. The Android entry exists only when running on
    // Android and is removed elsewhere, so old keys do not stay behind.
    upsert("iOS");
    if (engine::Application::platform() == engine::RuntimePlatform::Android) {
        upsert("Android");
    } else {
        std::erase_if(sdk.platforms, [](const auto& e) { return e.platform == "Android"; });
    }
    sdk.build = engine::Application::version();
    // Performance and error reports start switched off; SetConsent sets these three to the
    // player's choice. A preparation after SetConsent would switch them off again.
    sdk.submitFpsAverage = false;
    sdk.submitFpsCritical = false;
    sdk.submitErrors = false;
    sdk.infoLogBuild = false;
    sdk.infoLogEditor = false;
}

core::Task<bool> GameAnalyticsWrapper::Init(bool consent, bool isAdvertiserTrackingEnabled) {
    auto& st = State();
    st.consent = consent;
    st.isAdvertiserTrackingEnabled = isAdvertiserTrackingEnabled;
    // This must come before the check below, because it sets isEnabled from the consent just
    // given. On a refusal it also empties the queue, and the SDK is not started.
    SetConsent(consent);
    if (st.isEnabled && !st.isInitialized) {
        GameAnalyticsSdk::Initialize();
        Log(fmt::format("GameAnalytics initialized, tracking pending events: {0}", st.queuedEvents.size()));
        // isInitialized is still false during this loop, so an event submitted from within a Track
        // call joins the end of the queue and is sent by the same loop.
        while (!st.queuedEvents.empty()) {
            auto event = std::move(st.queuedEvents.front());
            st.queuedEvents.pop_front();
            event->Track();
        }
        st.isInitialized = true;
        co_return true;
    }
    // Tells whether the SDK was ever started, not whether events are accepted: after a start, a
    // later Init with consent refused still returns true.
    co_return st.isInitialized;
}

void GameAnalyticsWrapper::SetConsent(bool consent) {
    auto& st = State();
    st.consent = consent;
    st.isEnabled = consent;
    // Events waiting from before the refusal are destroyed, so giving consent again later does not
    // send them.
    if (!consent) st.queuedEvents.clear();
    auto& sdk = GameAnalyticsSdk::SettingsObject();
    sdk.submitFpsAverage = consent;
    sdk.submitFpsCritical = consent;
    sdk.submitErrors = consent;
    Log(fmt::format("{0} Consent:{1}!", consent ? "Enabling GameAnalytics." : "Disabling GameAnalytics.",
                    consent ? "True" : "False"));
}

void GameAnalyticsWrapper::Submit(std::unique_ptr<GameAnalyticsEvent> event, const char* kind) {
    auto& st = State();
    // While disabled, the event is destroyed on return, with neither a log line nor a place in the
    // queue.
    if (!st.isEnabled) return;
    const std::string json = core::WriteJson(event->ToJson());
    if (st.isInitialized) {
        // Logged before the attempt, so this line also appears for an event that Track then drops
        // or fails to send.
        Log(fmt::format("GameAnalytics event sent => {0}:{1}", kind, json));
        event->Track();
        return;
    }
    Log(fmt::format("GameAnalytics event queued => {0}:{1}", kind, json));
    // Ownership passes to the queue here, which is why the JSON for the log is built earlier.
    st.queuedEvents.push_back(std::move(event));
}

void GameAnalyticsWrapper::TrackProgressEvent(const ProgressionEvent& progressionEvent, const std::string& progress,
                                              std::optional<std::int32_t> score, const core::Json& extraParams) {
    // Only the progression type is taken from the event object; the path, score and fields come
    // from the other arguments.
    Submit(std::make_unique<ProgressEvent>(StatusOf(progressionEvent.ProgressionType), progress, score, extraParams),
           "ProgressEvent");
}

void GameAnalyticsWrapper::TrackDesignEvent(const std::string& eventName, std::optional<float> eventValue,
                                            const core::Json& extraParams) {
    // The fields are copied into the event, so the caller may change its own after this returns.
    Submit(std::make_unique<DesignEvent>(eventName, eventValue, extraParams), "DesignEvent");
}

void GameAnalyticsWrapper::TrackAdEvent(AdAction adAction, AdType adType, const std::string& mediationType,
                                        const std::string& placement, const core::Json& customFields) {
    Submit(std::make_unique<AdEvent>(adAction, adType, mediationType, placement, customFields), "AdEvent");
}

void GameAnalyticsWrapper::TrackBusinessEvent(const std::string& currency, std::int32_t amount,
                                              const std::string& itemType, const std::string& itemID,
                                              const std::string& cartType, const core::Json& customFields) {
    Submit(std::make_unique<BusinessEvent>(currency, amount, itemType, itemID, cartType, customFields),
           "BusinessEvent");
}

bool GameAnalyticsWrapper::IsInitialized() {
    return State().isInitialized;
}
bool GameAnalyticsWrapper::IsEnabled() {
    // Also true before any consent call, when events are being queued.
    return State().isEnabled;
}
std::size_t GameAnalyticsWrapper::QueuedEventCount() {
    // Falls back to 0 once Init has sent the queue or consent is refused.
    return State().queuedEvents.size();
}

} // namespace framework::analytics
