/*
 * Hands the parts to the shared ad service and logs that it was made.
 */
#include "ads/placeholder/PlaceholderAds.h"

#include "framework/logging/KorvelLog.h"

namespace framework::ads {

PlaceholderAdService::PlaceholderAdService(AdServiceParts parts) : AdService(std::move(parts)) {
    KorvelLog::Log(TAG(), "Placeholder ad service initialized");
}

} // namespace framework::ads
