/*
 * Builds the address of a status query and turns the service's answer into a purchase result.
 * MapVerificationResponse drives the reading: it parses the JSON, takes the first usable payment
 * record from the envelope, the known paths or a search of the whole answer, and then checks the
 * status. Price, ids and items are filled from that record, with the envelope and the caller's
 * context as fallbacks. RecordFrom judges each object found outside the envelope, trying the
 * strict reader before the loose key lists. The order of these stages decides which payment wins
 * when an answer holds several.
 */
#include "billing/webshop/StashVerification.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <initializer_list>
#include <vector>

#include "billing/webshop/StashStandaloneProduct.h"
#include "core/text/AsciiCase.h"

namespace framework::billing::stash {

// Order is precedence, and the "$.." entries must stay last: Select throws when such a name occurs
// more than once, while a record found on an earlier path ends the loop before they are tried.
const char* const kRecordJsonPaths[17] = {
    "purchaseSucceeded", "purchase",      "payment",           "data.purchaseSucceeded", "data.purchase",
    "data.payment",      "payload.purchase", "payload.payment", "result.purchase",        "result.payment",
    "paymentEvent",      "data.paymentEvent", "data.purchaseEvent", "event",               "$..purchaseSucceeded",
    "$..purchase",       "$..payment"};

namespace {

using Keys = std::initializer_list<const char*>;
// Within each list the order is precedence, so the specific names stand before the general "id".
// The lists live at namespace scope, which keeps their strings' arrays alive for the whole run;
// passing Keys by value copies no elements.
const Keys kOrderId = {"orderId", "order_id", "orderID", "purchaseId", "purchase_id", "paymentId", "payment_id", "id"};
const Keys kCurrency = {"currency", "currencyCode", "currency_code"};
const Keys kTotal = {"total", "totalAmount", "total_amount", "priceTotal", "gross", "grossAmount", "gross_amount"};
const Keys kAmount = {"amount", "amountValue", "amount_value", "subtotal", "net", "netAmount", "net_amount"};
const Keys kRegion = {"regionCode", "region_code"};
const Keys kTime = {"timeMillis", "time_millis", "timestamp", "created_at", "createdAt", "purchaseTime", "purchase_time"};
const Keys kItems = {"items", "lineItems", "line_items", "products"};
const Keys kItemId = {"id", "itemId", "item_id", "productId", "product_id", "sku"};
const Keys kItemName = {"name", "title", "description"};
const Keys kItemPrice = {"price", "pricePerItem", "price_per_item", "amount"};
const Keys kItemQuantity = {"quantity", "qty", "count"};

// The first key present (without regard to case) decides, whatever its value.
const core::Json* ByKeys(const core::Json& object, Keys keys) {
    // The wanted keys form the outer loop, so the list's order decides and not the object's: with
    // both "id" and "order_id" present, "order_id" is taken.
    for (const char* key : keys) {
        const std::string folded = core::AsciiLower(key);
        for (auto it = object.begin(); it != object.end(); ++it)
            if (core::AsciiLower(it.key()) == folded) return &*it;
    }
    return nullptr;
}

// A null or empty string gives nothing, and no later key is tried, so a returned text is never
// empty. Values that are not strings come back as their JSON text, so the number 4.5 becomes "4.5"
// and can go through the same price parser as a string.
OptText TextByKeys(const core::Json& object, Keys keys) {
    const core::Json* v = ByKeys(object, keys);
    if (!v || v->is_null()) return std::nullopt;
    if (v->is_string()) return v->get<std::string>().empty() ? OptText() : OptText(v->get<std::string>());
    return v->dump();
}

// Accepts a JSON integer or a string holding one.
template <typename T> std::optional<T> IntegerByKeys(const core::Json& object, Keys keys) {
    const core::Json* v = ByKeys(object, keys);
    if (!v) return std::nullopt;
    if (v->is_number_integer()) return static_cast<T>(v->get<std::int64_t>());
    const std::string text = v->is_string() ? v->get<std::string>() : v->dump();
    try {
        std::size_t used = 0;
        const long long value = std::stoll(text, &used);
        // The whole text has to be consumed, so "12x" and 1.5 give nothing instead of 12 and 1.
        // Text that is no number, or is out of range, makes stoll throw and ends the same way.
        if (used == text.size()) return static_cast<T>(value);
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

// A lone object counts as a list of one. Entries without an id are dropped, and a list left empty
// becomes nothing, so RecordFrom can take the presence of Items as proof of at least one
// identified item.
std::optional<std::vector<StashPaymentItem>> ItemsByKeys(const core::Json& object) {
    const core::Json* v = ByKeys(object, kItems);
    if (!v) return std::nullopt;
    std::vector<const core::Json*> elements;
    if (v->is_object()) elements.push_back(v);
    else if (v->is_array())
        for (const auto& e : *v)
            elements.push_back(&e);
    std::vector<StashPaymentItem> items;
    for (const core::Json* e : elements) {
        if (!e->is_object()) continue;
        auto id = TextByKeys(*e, kItemId);
        if (!id) continue;
        StashPaymentItem item;
        item.Id = id;
        item.Name = TextByKeys(*e, kItemName);
        item.Price = TextByKeys(*e, kItemPrice);
        // A missing or unreadable quantity counts as one. Zero and negative numbers pass through
        // here and are raised to one in MapVerificationResponse.
        item.Quantity = IntegerByKeys<std::int32_t>(*e, kItemQuantity).value_or(1);
        items.push_back(std::move(item));
    }
    if (items.empty()) return std::nullopt;
    return items;
}

std::optional<StashPaymentRecord> RecordFrom(const core::Json& value) {
    if (!value.is_object()) return std::nullopt;
    try {
        auto record = ReadPaymentRecord(value);
        // A record that reads without error but is not populated also falls through to the loose
        // reading below.
        if (record.IsPopulated()) return record;
    } catch (const StashReadError&) {
        // Not in the wire form: read it field by field below.
    }
    StashPaymentRecord record;
    record.OrderId = TextByKeys(value, kOrderId);
    record.Currency = TextByKeys(value, kCurrency);
    record.Total = TextByKeys(value, kTotal);
    record.Amount = TextByKeys(value, kAmount);
    record.RegionCode = TextByKeys(value, kRegion);
    record.TimeMillis = IntegerByKeys<std::int64_t>(value, kTime);
    record.Items = ItemsByKeys(value);
    // One of these fields is enough to make a record. A region or a time alone is not, so the
    // caller goes on looking elsewhere.
    if (!record.OrderId && !record.Currency && !record.Total && !record.Amount && !record.Items) return std::nullopt;
    return record;
}

void CollectNamed(const core::Json& value, const std::string& name, std::vector<const core::Json*>& found) {
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (it.key() == name) found.push_back(&*it);
            // Goes on into a value that already matched, so a name nested inside its namesake
            // counts as a second match.
            CollectNamed(*it, name, found);
        }
    } else if (value.is_array()) {
        for (const auto& e : value)
            CollectNamed(e, name, found);
    }
}

// A dotted path from the root, or "$.." and a name at any depth; several matches cannot be read.
const core::Json* Select(const core::Json& root, const std::string& path) {
    if (path.starts_with("$..")) {
        std::vector<const core::Json*> found;
        CollectNamed(root, path.substr(3), found);
        // Two payments in one list end here with an error rather than with an arbitrary choice
        // between them.
        if (found.size() > 1) throw StashReadError("Path returned multiple tokens: " + path);
        return found.empty() ? nullptr : found.front();
    }
    const core::Json* at = &root;
    std::size_t start = 0;
    // Takes one name per turn: "data.purchase" first yields "data", then start moves to 5 and the
    // rest, having no further dot, is the last step.
    while (start <= path.size()) {
        const auto dot = path.find('.', start);
        const std::string part = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (!at->is_object()) return nullptr;
        // Names on a path must match exactly, unlike the keys read through ByKeys.
        auto it = at->find(part);
        if (it == at->end()) return nullptr;
        at = &*it;
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return at;
}

// Tries an object before its members, so the outermost record wins. The first hit ends the search,
// and further matches are no error here, unlike a "$.." path in Select.
std::optional<StashPaymentRecord> Search(const core::Json& value) {
    if (value.is_object()) {
        if (auto record = RecordFrom(value)) return record;
        for (auto it = value.begin(); it != value.end(); ++it)
            if (auto record = Search(*it)) return record;
    } else if (value.is_array()) {
        for (const auto& e : value)
            if (auto record = Search(e)) return record;
    }
    return std::nullopt;
}

std::string Lower(std::string text) {
    // The cast to unsigned char is needed because tolower is undefined for negative char values,
    // which bytes above 127 can be.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool Contains(const std::string& text, std::initializer_list<const char*> parts) {
    return std::any_of(parts.begin(), parts.end(), [&](const char* p) { return text.find(p) != std::string::npos; });
}

// Multiplies the units and keeps the scale, so the amount stays exact: 4.99 is 499 at scale 2, and
// three of them are 1497 at scale 2, or 14.97.
StashAmount Times(StashAmount a, std::int32_t n) {
    return StashAmount{a.units * n, a.scale};
}

} // namespace

std::string BuildStatusUrl(const std::string& baseUrl, const std::string& purchaseId) {
    if (baseUrl.empty() || purchaseId.empty()) return {};
    std::string encoded;
    static const char* kHex = "0123456789ABCDEF";
    // Works byte by byte, so "a/b" becomes "a%2Fb" and a character of several UTF-8 bytes becomes
    // several escapes.
    for (unsigned char c : purchaseId) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            encoded.push_back(static_cast<char>(c));
        } else {
            encoded.push_back('%');
            encoded.push_back(kHex[c >> 4]);
            encoded.push_back(kHex[c & 15]);
        }
    }
    // "." and ".." alone are path steps, not names.
    if (encoded == ".") encoded = "%2E";
    if (encoded == "..") encoded = "%2E%2E";
    const std::string placeholder = "{purchaseid}";
    // Lowering ASCII letters keeps the length, so positions found in the folded copy also cut
    // baseUrl, whose own letter case is kept in the result.
    const std::string folded = core::AsciiLower(baseUrl);
    if (folded.find(placeholder) != std::string::npos) {
        std::string out;
        std::size_t from = 0;
        for (auto at = folded.find(placeholder); at != std::string::npos; at = folded.find(placeholder, from)) {
            out += baseUrl.substr(from, at - from) + encoded;
            // Continues after the placeholder in the base, so every occurrence is replaced and the
            // inserted id is never scanned itself.
            from = at + placeholder.size();
        }
        return out + baseUrl.substr(from);
    }
    // Calling back() needs a non-empty base, which the check at the top ensures.
    return baseUrl + (baseUrl.back() == '/' ? "" : "/") + encoded;
}

// An exact decimal in the invariant culture, any number style.
static std::optional<StashAmount> ParseDecimal(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    std::string s = *text;
    // Blanks go wherever they stand, so "1 000" reads as 1000.
    s.erase(std::remove_if(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); }), s.end());
    // The invariant culture's currency sign.
    for (auto at = s.find("\xC2\xA4"); at != std::string::npos; at = s.find("\xC2\xA4"))
        s.erase(at, 2);
    if (s.empty()) return std::nullopt;
    bool negative = false;
    // Parentheses mark a negative number, as in accounting: "(5)" is -5.
    if (s.front() == '(' && s.back() == ')') {
        negative = true;
        s = s.substr(1, s.size() - 2);
    }
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        // A minus flips the sign that the parentheses set, so "(-5)" comes out as 5; a plus
        // changes nothing.
        negative = negative != (s.front() == '-');
        s.erase(0, 1);
    } else if (!s.empty() && (s.back() == '-' || s.back() == '+')) {
        negative = negative != (s.back() == '-');
        s.pop_back();
    }
    std::int64_t units = 0;
    int scale = 0;
    bool digits = false, point = false;
    std::size_t i = 0;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            // Leaves room for ten times the value plus a last digit of 9. A number too long for 64
            // bits gives nothing instead of wrapping.
            if (units > (INT64_MAX - 9) / 10) return std::nullopt;
            units = units * 10 + (c - '0');
            digits = true;
            // Scale counts the digits after the point: "4.99" becomes 499 units at scale 2.
            if (point) ++scale;
        } else if (c == ',' && !point) {
            // Commas before the point are skipped wherever they stand, so "1,234.5" is 12345 at
            // scale 1. A comma after the point ends the digits and makes the text unreadable.
            continue;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!digits) return std::nullopt;
    if (i < s.size()) {
        if (s[i] != 'e' && s[i] != 'E') return std::nullopt;
        try {
            std::size_t used = 0;
            const int exponent = std::stoi(s.substr(i + 1), &used);
            // The exponent must use up the rest of the text, so trailing characters reject the
            // whole number.
            if (used != s.size() - i - 1) return std::nullopt;
            scale -= exponent;
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    // Multiplies a negative scale out to zero. "1.5e3" is 15 at scale 1, the exponent makes that
    // scale -2, and two turns give 1500 at scale 0.
    for (; scale < 0; ++scale) {
        if (units > INT64_MAX / 10) return std::nullopt;
        units *= 10;
    }
    return StashAmount{negative ? -units : units, scale};
}

// The size test uses the parsed value, the point test the original text: "99" stays 99, "100"
// becomes 1.00 and "500.0" stays 500. Raising the scale by two divides by 100 without touching the
// units.
std::optional<StashAmount> ParsePriceString(const std::optional<std::string>& text) {
    auto amount = ParseDecimal(text);
    if (!amount) return std::nullopt;
    // Whole numbers of 100 and more are minor units.
    if (text->find('.') == std::string::npos && std::abs(amount->ToDouble()) >= 100) amount->scale += 2;
    return amount;
}

bool StatusMeansPaid(const std::string& status) {
    const std::string s = Lower(status);
    // Failure words are tested first because a status can hold both kinds: "capture_failed"
    // contains "captur" but must not count as paid. The entries are stems, so "declin" covers both
    // "declined" and "declining".
    if (Contains(s, {"fail", "error", "cancel", "declin"})) return false;
    return Contains(s, {"success", "complete", "paid", "succeed", "captur", "executed", "approved"});
}

std::optional<StashPurchaseResult> MapVerificationResponse(const std::string& json, const VerificationContext& context) {
    if (json.empty()) return std::nullopt;
    auto parsed = core::ParseJson(json);
    if (!parsed) throw StashReadError("the answer is not JSON (at byte " + std::to_string(parsed.errorByte) + ")");
    const core::Json& root = *parsed.value;
    const StashPaymentStatusResponse envelope = ReadPaymentStatus(root);

    std::optional<StashPaymentRecord> record;
    // The first populated candidate wins; one that is present but not populated is passed over.
    for (const auto* candidate : {&envelope.PurchaseSucceeded, &envelope.Purchase, &envelope.Payment, &envelope.Data})
        if (*candidate && (*candidate)->IsPopulated()) {
            record = **candidate;
            break;
        }
    // A path that leads to a value but gives no record does not end the loop; the next path is
    // tried.
    if (!record)
        for (const char* path : kRecordJsonPaths)
            if (const core::Json* at = Select(root, path))
                if ((record = RecordFrom(*at))) break;
    if (!record) record = Search(root);

    OptText status;
    // The envelope's fields come first, then the root's own keys in any letter case. A status
    // nested deeper is not looked at.
    for (const auto* candidate : {&envelope.Status, &envelope.State, &envelope.Type})
        if (*candidate && !(*candidate)->empty()) {
            status = **candidate;
            break;
        }
    if (!status) status = TextByKeys(root, {"status"});
    if (!status) status = TextByKeys(root, {"state"});
    if (!status) status = TextByKeys(root, {"type"});
    // Only a status that is present can reject the payment; a record without any status is
    // accepted.
    if (!record || (status && !StatusMeansPaid(*status))) return std::nullopt;

    StashPurchaseResult result;
    auto price = ParsePriceString(record->Total);
    if (!price) price = ParsePriceString(record->Amount);
    // The catalogue price goes through ParseDecimal and not ParsePriceString, because
    // FormatStashPrice drops trailing zeros: a price of 100 is written "100", which
    // ParsePriceString would read as minor units, 1.00.
    if (!price && context.product)
        price = ParseDecimal(FormatStashPrice(context.product->GetPrice())).value_or(StashAmount{});
    result.Price = price.value_or(StashAmount{});
    result.PurchaseId = record->OrderId     ? record->OrderId
                        : envelope.Id        ? envelope.Id
                        : context.currentPurchaseId ? context.currentPurchaseId
                                                    : context.currentSessionId;
    if (context.product) {
        const std::string id = context.product->GetId();
        result.ProductId = id.empty() ? context.product->GetName() : id;
    }
    result.CurrencyCode = record->Currency ? *record->Currency : context.defaultCurrencyCode;
    result.SessionId = envelope.Id ? envelope.Id : context.currentSessionId;
    if (record->Items)
        for (const auto& item : *record->Items) {
            if (!item.Id || item.Id->empty()) continue;
            // Assigns rather than adds, so an id listed twice keeps the later quantity.
            result.GrantedItems[*item.Id] = std::max<std::int32_t>(1, item.Quantity);
            if (!result.ProductId) result.ProductId = item.Id;
            // Item prices are used only while no positive price is known, so the first item with
            // one settles it: "499" with quantity 2 gives 9.98.
            if (result.Price.ToDouble() <= 0)
                if (auto each = ParsePriceString(item.Price)) result.Price = Times(*each, std::max<std::int32_t>(1, item.Quantity));
        }
    if (record->TimeMillis) {
        // A time outside these inclusive bounds leaves PurchaseTime unset; the purchase itself
        // still counts.
        constexpr std::int64_t kMin = -62135596800000LL, kMax = 253402300799999LL;
        if (*record->TimeMillis >= kMin && *record->TimeMillis <= kMax)
            result.PurchaseTime = std::chrono::system_clock::time_point(std::chrono::milliseconds(*record->TimeMillis));
    }
    return result;
}

} // namespace framework::billing::stash
