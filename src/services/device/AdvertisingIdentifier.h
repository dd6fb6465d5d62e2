#pragma once
// The device's advertising identifier as the platform hands it out: asked for asynchronously, it
// answers on the next frame. This machine has no advertising service, so the identifier is made from
// the device identifier (one per data folder) and tracking counts as allowed.
#include <functional>
#include <string>

namespace services::device {

using AdvertisingIdentifierAnswer =
    std::function<void(const std::string& advertisingId, bool trackingEnabled, const std::string& error)>;

// False when no frame loop runs (nothing will answer).
bool RequestAdvertisingIdentifierAsync(AdvertisingIdentifierAnswer answer);
// The identifier the request answers with: a UUID-shaped text.
std::string AdvertisingIdentifier();

} // namespace services::device
