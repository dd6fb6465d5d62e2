#pragma once
// Payment verification of the web shop: the status-query address, and reading a payment out of the
// status service's answer, whatever its shape (the envelope's fields, a list of known places, or a
// search of the whole answer), into a verified purchase when the answer says it was paid.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "billing/IBillingProduct.h"
#include "billing/webshop/StashMessages.h"
#include "billing/webshop/StashRecords.h"

namespace framework::billing::stash {

// The places a payment record is looked for, in order.
extern const char* const kRecordJsonPaths[17];

// The base with the id in place of "{purchaseId}" (any case), or appended as a path segment. The id
// is percent-encoded as one segment, so that it cannot change what the address points at. Empty when
// the base or the id is.
std::string BuildStatusUrl(const std::string& baseUrl, const std::string& purchaseId);

// A price text as an exact amount: with a point as written; a whole number of 100 or more counts as
// minor units (499 is 4.99); nothing for text that is no number.
std::optional<StashAmount> ParsePriceString(const std::optional<std::string>& text);

// "paid": a status naming success, completion, capture, ...; failures, cancellations and anything
// else are not.
bool StatusMeansPaid(const std::string& status);

struct VerificationContext {
    std::optional<std::string> currentPurchaseId;
    std::optional<std::string> currentSessionId;
    std::shared_ptr<IBillingProduct> product;
    std::string defaultCurrencyCode = "USD";
};

// Throws StashReadError for an answer that cannot be read (not JSON, not an object, a field of the
// wrong kind, a path that matches several values).
std::optional<StashPurchaseResult> MapVerificationResponse(const std::string& json, const VerificationContext& context);

} // namespace framework::billing::stash
