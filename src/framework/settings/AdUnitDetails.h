/*
 * Holds the ad placement names and maps them to and from JSON. Both directions run through one
 * member table, so the keys that are read are the same as those written.
 */
#pragma once
// The placement names of the parent SDK's ads, per platform, as the framework settings hold them.
#include <vector>

#include "core/json/JsonMembers.h"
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

// A new field has to be added here as well: operator== picks it up by itself, but without an entry
// it would be neither read nor written. The strings are the JSON keys, so changing one makes
// existing settings lose that value.
inline constexpr auto kAdUnitDetailsMembers =
    core::JsonMembers(core::Member("BannerAdUnit", &AdUnitDetails::BannerAdUnit),
                      core::Member("InterstitialAdUnit", &AdUnitDetails::InterstitialAdUnit),
                      core::Member("RewardedVideoAdUnit", &AdUnitDetails::RewardedVideoAdUnit),
                      core::Member("AppOpenAdUnit", &AdUnitDetails::AppOpenAdUnit),
                      core::Member("InterstitialAdUnits", &AdUnitDetails::InterstitialAdUnits),
                      core::Member("RewardedVideoAdUnits", &AdUnitDetails::RewardedVideoAdUnits));

inline void ReadJson(const core::JsonReader& reader, AdUnitDetails& value) {
    core::ReadMembers(reader, value, kAdUnitDetailsMembers);
}

inline core::Json ToJson(const AdUnitDetails& value) {
    return core::MembersToJson(value, kAdUnitDetailsMembers);
}

} // namespace framework
