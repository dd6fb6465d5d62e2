#pragma once
// What happened to an ad and its format, as the analytics sinks name them.
#include <cstdint>

namespace framework {

enum class AdAction : std::int32_t {
    Undefined = 0,
    Clicked = 1,
    Show = 2,
    FailedShow = 3,
    RewardReceived = 4,
    Request = 5,
    Loaded = 6
};

enum class AdType : std::int32_t {
    Undefined = 0,
    Video = 1,
    RewardedVideo = 2,
    Playable = 3,
    Interstitial = 4,
    OfferWall = 5,
    Banner = 6,
    Portfolio = 7,
    AppOpen = 8
};

} // namespace framework
