#pragma once
// The web shop's REST records: the checkout-link request and answer, and the payment-status answer
// with its payment records. Written as compact JSON with every field (an absent one as null); read
// with names matched exactly, else without regard to case, numbers and flags read into text fields as
// their text, and a value of the wrong kind failing the whole reading (StashReadError).
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/json/Json.h"

namespace framework::billing {

class StashReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using OptText = std::optional<std::string>;

struct StashCheckoutItem {
    OptText Id, Name, Description, PricePerItem;
    std::int32_t Quantity = 1;
    OptText ImageUrl;
};

struct StashCheckoutUser {
    OptText Id, DisplayName, ValidatedEmail, ProfileImageUrl, RegionCode, Platform;
};
core::Json ToJson(const StashCheckoutItem& item);
core::Json ToJson(const StashCheckoutUser& user);

struct StashCheckoutRequest {
    std::optional<StashCheckoutItem> Item;
    std::optional<StashCheckoutUser> User;
    OptText Currency, RegionCode, TransactionId;
    // Written as an object, entries in insertion order.
    std::optional<std::vector<std::pair<std::string, std::string>>> Metadata;
};
core::Json ToJson(const StashCheckoutRequest& request);

struct StashCheckoutResponse {
    OptText Url, CheckoutUrl, Id, SessionId, RegionCode;
};
StashCheckoutResponse ReadCheckoutResponse(const core::Json& json);

struct StashPaymentItem {
    OptText Id, Name;
    std::int32_t Quantity = 1;
    OptText Price;
};

struct StashPaymentRecord {
    OptText OrderId, Currency, Total, Amount, RegionCode;
    std::optional<std::int64_t> TimeMillis;
    std::optional<std::vector<StashPaymentItem>> Items;
    // One of order id, total, amount and currency is non-empty, or there is an item.
    bool IsPopulated() const;
};
StashPaymentRecord ReadPaymentRecord(const core::Json& json);

struct StashPaymentStatusResponse {
    OptText Type, Status, State;
    std::optional<StashPaymentRecord> Purchase, PurchaseSucceeded, Payment, Data;
    OptText Id;
};
StashPaymentStatusResponse ReadPaymentStatus(const core::Json& json);

// An object's member by name: exactly, else without regard to case; null when absent.
const core::Json* StashMember(const core::Json& object, const std::string& name);

} // namespace framework::billing
