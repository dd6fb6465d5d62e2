#pragma once
// One ad impression as the ad units report it to analytics.
#include <string>

#include "core/json/Json.h"

namespace framework::analytics {

struct ImpressionData {
    std::string MediationType;
    std::string ADType;
    double Revenue = 0.0;
    std::string NetworkName;
    std::string Placement;
    core::Json Extras = core::Json::object();

    bool IsBanner() const;
    bool IsInterstitial() const;
    bool IsRewarded() const;
};

} // namespace framework::analytics
