#pragma once
// The GameAnalytics client SDK as the game sees it, kept on this machine: its settings, its
// initialisation and its progression, design, ad and business events, each reaching the local
// analytics sink "gameanalytics" once initialised. An event before initialisation is refused with a
// warning, as the real SDK refuses it. Secret keys are never written anywhere: the sink only learns
// whether a platform has its keys.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/json/Json.h"

namespace services::analytics {

class GameAnalyticsSdk {
public:
    struct PlatformKeys {
        std::string platform; // "iOS", "Android"
        std::string gameKey;
        std::string secretKey;
    };
    struct Settings {
        std::vector<PlatformKeys> platforms;
        std::string build;
        bool submitFpsAverage = true;
        bool submitFpsCritical = true;
        bool submitErrors = true;
        bool infoLogBuild = true;
        bool infoLogEditor = true;
    };
    enum class ProgressionStatus { Start, Complete, Fail };

    static Settings& SettingsObject();
    static bool IsInitialized();
    static void Initialize();

    static void NewProgressionEvent(ProgressionStatus status, const std::vector<std::string>& progression,
                                    std::optional<std::int32_t> score, const core::Json& customFields);
    static void NewDesignEvent(const std::string& eventName, std::optional<float> eventValue,
                               const core::Json& customFields);
    // Action and type are the SDK's numbers (0 undefined).
    static void NewAdEvent(std::int32_t adAction, std::int32_t adType, const std::string& adSdkName,
                           const std::string& adPlacement, const core::Json& customFields);
    static void NewBusinessEvent(const std::string& currency, std::int32_t amount, const std::string& itemType,
                                 const std::string& itemId, const std::string& cartType,
                                 const core::Json& customFields);
};

const char* ToString(GameAnalyticsSdk::ProgressionStatus status);

} // namespace services::analytics
