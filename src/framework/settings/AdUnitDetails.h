#pragma once
// The placement names of the parent SDK's ads, per platform, as the framework settings hold them.
#include <vector>

#include "core/json/JsonReader.h"
#include "framework/settings/KorvelPlatformSpecific.h"

namespace framework {

struct AdUnitDetails {
    KorvelPlatformSpecificString BannerAdUnit;
    KorvelPlatformSpecificString InterstitialAdUnit;
    KorvelPlatformSpecificString RewardedVideoAdUnit;
    KorvelPlatformSpecificString AppOpenAdUnit;
    std::vector<KorvelPlatformSpecificString> InterstitialAdUnits;
    std::vector<KorvelPlatformSpecificString> RewardedVideoAdUnits;

    bool operator==(const AdUnitDetails&) const = default;
};

inline void ReadJson(const core::JsonReader& reader, AdUnitDetails& value) {
    reader.Read("BannerAdUnit", value.BannerAdUnit);
    reader.Read("InterstitialAdUnit", value.InterstitialAdUnit);
    reader.Read("RewardedVideoAdUnit", value.RewardedVideoAdUnit);
    reader.Read("AppOpenAdUnit", value.AppOpenAdUnit);
    reader.Read("InterstitialAdUnits", value.InterstitialAdUnits);
    reader.Read("RewardedVideoAdUnits", value.RewardedVideoAdUnits);
}

} // namespace framework
