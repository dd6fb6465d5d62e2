#pragma once
// The outcome of a purchase or restore; the numbers are the store SDK's.

namespace framework::billing {

enum class KorvelPurchaseStatus {
    Succeeded = 0,
    Failed = 1,
    Canceled = 2,
    Pending = 3,
    Restored = 4,
    Waiting = 5,
    Expired = 6,
    Refunded = 7,
    Unavailable = 8,
};

const char* ToString(KorvelPurchaseStatus status);

} // namespace framework::billing
