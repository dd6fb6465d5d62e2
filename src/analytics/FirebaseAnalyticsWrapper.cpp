#include "analytics/FirebaseAnalyticsWrapper.h"

#include <algorithm>

#include <fmt/format.h>

#include "analytics/SondelAnalyticsWrapper.h"
#include "core/context/ProcessContext.h"
#include "framework/logging/KorvelLog.h"
#include "services/device/AdvertisingIdentifier.h"
#include "services/firebase/FirebaseAnalytics.h"

namespace framework::analytics {
namespace {

using services::firebase::Crashlytics;
using services::firebase::FirebaseAnalytics;

// Length in 16-bit units, as Firebase counts it.
std::size_t Utf16Length(const std::string& text) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t bytes = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        units += bytes == 4 ? 2 : 1;
        i += bytes;
    }
    return units;
}

// The first `limit` 16-bit units, never splitting a character.
std::string CutUtf16(const std::string& text, std::size_t limit) {
    std::size_t units = 0, i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t bytes = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        const std::size_t add = bytes == 4 ? 2 : 1;
        if (units + add > limit) break;
        units += add;
        i += bytes;
    }
    return text.substr(0, i);
}

std::string PlainText(const core::Json& value) {
    return value.is_string() ? value.get<std::string>() : core::WriteJson(value);
}

bool IsIdentifier(const std::string& name) {
    const auto& list = SondelAnalyticsWrapper::ParametersBlackList();
    return std::find(list.begin(), list.end(), name) != list.end();
}

template <typename F> void Guarded(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        KorvelLog::LogWarning(FirebaseAnalyticsWrapper::Tag, e.what());
    }
}

struct Doors {
    bool analyticsInitialized = false;
    bool crashReportingEnabled = true;
    bool crashlyticsInitialized = false;
};
Doors& State() {
    return core::ProcessContext::Current().Get<Doors>();
}
} // namespace

bool FirebaseAnalyticsWrapper::IsInitialized() {
    return State().analyticsInitialized;
}

void FirebaseAnalyticsWrapper::SetIsInitialized(bool initialized) {
    State().analyticsInitialized = initialized;
}

void FirebaseAnalyticsWrapper::LogAppEvent(const std::string& key, const core::Json& parameters) {
    if (!IsInitialized()) return;
    Guarded([&] {
        core::Json cut = core::Json::object();
        if (parameters.is_object()) {
            for (auto it = parameters.begin(); it != parameters.end(); ++it) {
                if (it.value().is_null()) throw std::invalid_argument("Value cannot be null. (Parameter '" + it.key() + "')");
                std::string name = it.key();
                const auto keyLength = Utf16Length(name);
                if (keyLength > KeyMaxCharLength) {
                    KorvelLog::LogWarning(Tag, fmt::format("Key Length: {0}! Limit is {1}", keyLength, KeyMaxCharLength));
                    name = CutUtf16(name, KeyMaxCharLength);
                }
                std::string value = PlainText(it.value());
                const auto valueLength = Utf16Length(value);
                if (valueLength > ValueMaxCharLength) {
                    KorvelLog::LogWarning(Tag,
                                          fmt::format("Value Length: {0}! Limit is {1}", valueLength, ValueMaxCharLength));
                    value = CutUtf16(value, ValueMaxCharLength);
                }
                if (cut.contains(name))
                    throw std::invalid_argument("An item with the same key has already been added. Key: " + name);
                cut[name] = value;
            }
        }
        FirebaseAnalytics::LogEvent(key, cut);
        KorvelLog::Log(Tag, "LogEvent Key: " + key + ", Params: " + core::WriteJson(cut));
    });
}

void FirebaseAnalyticsWrapper::LogAppEvent(const std::string& key) {
    if (!IsInitialized()) return;
    Guarded([&] {
        FirebaseAnalytics::LogEvent(key);
        KorvelLog::Log(Tag, "LogEvent Key: " + key);
    });
}

void FirebaseAnalyticsWrapper::SetSceneView(const std::string& scene) {
    if (!IsInitialized()) return;
    Guarded([&] {
        FirebaseAnalytics::LogEvent("screen_view", core::Json{{"screen_name", scene}});
        KorvelLog::Log(Tag, std::string("LogEvent Key: ") + "screen_view" + ", Params: " + "screen_name" + ":" + scene);
    });
}

void FirebaseAnalyticsWrapper::SetUserProperty(const std::string& name, const std::string& value) {
    if (!IsInitialized()) return;
    Guarded([&] {
        FirebaseAnalytics::SetUserProperty(name, value);
        const std::string line = "SetUserProperty Key: " + name + ", Property: " + value;
        // A device identifier never reaches an info line.
        if (IsIdentifier(name))
            KorvelLog::LogDebug(Tag, line);
        else
            KorvelLog::Log(Tag, line);
    });
}

void FirebaseAnalyticsWrapper::SetConsent(bool consent) {
    if (!IsInitialized()) return;
    Guarded([&] {
        FirebaseAnalytics::SetAnalyticsCollectionEnabled(consent);
        KorvelLog::Log(Tag, fmt::format("SetAnalyticsCollectionEnabled - {0} Consent:{1}!",
                                        consent ? "Enabling Firebase analytics collection."
                                                : "Disabling Firebase analytics collection.",
                                        consent ? "True" : "False"));
    });
}

bool FirebaseCrashlyticsWrapper::crashReportingEnabled() {
    return State().crashReportingEnabled;
}

void FirebaseCrashlyticsWrapper::setCrashReportingEnabled(bool enabled) {
    State().crashReportingEnabled = enabled;
}

bool FirebaseCrashlyticsWrapper::IsInitialized() {
    return State().crashlyticsInitialized;
}

void FirebaseCrashlyticsWrapper::Init() {
    auto& st = State();
    if (!st.crashReportingEnabled || st.crashlyticsInitialized) return;
    Crashlytics::SetCrashlyticsCollectionEnabled(true);
    st.crashlyticsInitialized = true;
}

void FirebaseCrashlyticsWrapper::InitKeys(bool consent) {
    if (!IsInitialized() || !consent) return;
    services::device::RequestAdvertisingIdentifierAsync(
        [](const std::string& advertisingId, bool, const std::string&) {
            if (IsInitialized()) Crashlytics::SetUserId(advertisingId);
        });
}

void FirebaseCrashlyticsWrapper::SetCustomKey(const std::string& key, const std::string& value) {
    if (!IsInitialized()) return;
    Crashlytics::SetCustomKey(key, value);
}

void FirebaseCrashlyticsWrapper::SetLevelKey(std::int32_t levelNumber) {
    SetCustomKey("levelNumber", std::to_string(levelNumber));
}

void FirebaseCrashlyticsWrapper::SetLevelIdKey(const std::string& levelId) {
    SetCustomKey("levelId", levelId);
}

void FirebaseCrashlyticsWrapper::Log(const std::string& message) {
    if (!IsInitialized()) return;
    Crashlytics::Log(message);
}

void FirebaseCrashlyticsWrapper::LogException(const std::exception& exception) {
    if (!IsInitialized()) return;
    Crashlytics::RecordException(exception.what());
}

} // namespace framework::analytics
