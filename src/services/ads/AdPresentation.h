#pragma once
// What an ad on screen tells whoever asked for it. Every callback runs on the frame loop.
#include <functional>

namespace services::ads {

struct AdPresentationCallbacks {
    // The ad became visible: one impression (a banner also at every refresh).
    std::function<void()> onDisplayed;
    std::function<void()> onClicked;
    // A rewarded ad was watched to its end.
    std::function<void()> onRewardEarned;
    // The player closed the ad (or it went with its scene); `rewardEarned` only for rewarded ads.
    std::function<void(bool rewardEarned)> onClosed;
};

} // namespace services::ads
