/*
 * Maps each purchase status to its enumerator's name as a string literal, which the caller must
 * not free.
 */
#include "billing/KorvelPurchaseStatus.h"

namespace framework::billing {

const char* ToString(KorvelPurchaseStatus status) {
    switch (status) {
    case KorvelPurchaseStatus::Succeeded:
        return "Succeeded";
    case KorvelPurchaseStatus::Failed:
        return "Failed";
    case KorvelPurchaseStatus::Canceled:
        return "Canceled";
    case KorvelPurchaseStatus::Pending:
        return "Pending";
    case KorvelPurchaseStatus::Restored:
        return "Restored";
    case KorvelPurchaseStatus::Waiting:
        return "Waiting";
    case KorvelPurchaseStatus::Expired:
        return "Expired";
    case KorvelPurchaseStatus::Refunded:
        return "Refunded";
    case KorvelPurchaseStatus::Unavailable:
        return "Unavailable";
    }
    // Reached only by a number outside the enumeration, such as 9 cast to the type. The switch has
    // no default label, so compilers can warn when a new status lacks a case.
    return "Unavailable";
}

} // namespace framework::billing
