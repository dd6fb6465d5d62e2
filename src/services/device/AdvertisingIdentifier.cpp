/*
 * Derives a stable UUID-shaped identifier by hashing the device identifier with a prefix and using
 * the first 32 of the 64 hex digits. The asynchronous request posts that same value to the main
 * thread.
 */
#include "services/device/AdvertisingIdentifier.h"

#include "core/tasks/Scheduler.h"
#include "engine/app/SystemInfo.h"
#include "services/crypto/Crypto.h"

namespace services::device {

std::string AdvertisingIdentifier() {
    const std::string hex = crypto::ToHex(crypto::Sha256("advertising:" + engine::SystemInfo::deviceUniqueIdentifier()));
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
           hex.substr(20, 12);
}

bool RequestAdvertisingIdentifierAsync(AdvertisingIdentifierAnswer answer) {
    // An empty callback is refused as well; false means that nothing was posted.
    if (!core::TaskScheduler::HasCurrent() || !answer) return false;
    core::TaskScheduler::Current().PostToMainThread(
        [answer = std::move(answer)] { answer(AdvertisingIdentifier(), true, std::string()); });
    return true;
}

} // namespace services::device
