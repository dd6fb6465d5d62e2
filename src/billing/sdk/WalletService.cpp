/*
 * Talks to the backend's payment service: it fetches the wallet, consumes from it, prepares
 * purchases and validates their receipts. Each operation runs through synchronizer_, so requests
 * go out one at a time in call order and wallet_ is not written by two of them at once. A purchase
 * is prepared before the store flow and validated with its receipt afterwards. Fetching, consuming
 * and validating replace the cached wallet when the answer carries a readable one. Expected
 * failures are returned as result values, while disposal and cancellation in the queue surface as
 * exceptions.
 */
#include "billing/sdk/WalletService.h"

#include <fmt/format.h>

#include "billing/sdk/BillingFlowEvent.h"
#include "billing/sdk/BillingRequest.h"
#include "framework/sondel/Analytics.h"
#include "framework/sondel/SondelErrors.h"
#include "framework/sondel/native/Logger.h"

namespace Sondel {
namespace {

using ErrorCode = BillingTypes::ErrorCode;

constexpr const char* kService = "payment";

// Only status 200 counts as OK, and IsHttpError starts at 400. A code between them, such as 204 or
// 302, matches neither and is reported as a network error by the callers that use both checks.
bool IsOk(const engine::WebResponse& r) {
    return r.error == engine::WebRequestError::None && r.statusCode == 200;
}
bool IsHttpError(const engine::WebResponse& r) {
    return r.error == engine::WebRequestError::None && r.statusCode >= 400;
}
// Takes the first text available: the transport's own message, then the status such as "HTTP 302",
// then the name of the error.
std::string NetworkMessage(const engine::WebResponse& r) {
    if (!r.errorText.empty()) return r.errorText;
    return r.statusCode ? "HTTP " + std::to_string(r.statusCode) : std::string(engine::ToString(r.error));
}

// Throws for text that is not JSON and for JSON that is not an object, so callers can read fields
// from the result without checking its type.
core::Json ParseObject(const std::string& text) {
    auto parsed = core::ParseJson(text);
    if (!parsed) throw BillingParseError("not JSON (at byte " + std::to_string(parsed.errorByte) + ")");
    if (!parsed.value->is_object()) throw BillingParseError("not a JSON object");
    return std::move(*parsed.value);
}

// The amount is sent unscaled in micros, so 4.99 goes out as 4990000. A CatalogPrice passed here
// loses its country and formatted text.
core::Json PriceJson(const BillingTypes::Price& price) {
    return core::Json{{"currency", price.CurrencyCode}, {"value", price.PriceAmountMicros}};
}

// Shared by the purchase and prepare bodies so that both describe the purchase in the same way.
// The transaction must have a product, which both callers check first. Empty properties are left
// out instead of being sent as an empty object.
void AddPurchaseContext(core::Json& body, const BillingTransaction& t) {
    if (t.Meta && !t.Meta->Properties.empty()) {
        core::Json properties = core::Json::object();
        for (const auto& [key, value] : t.Meta->Properties)
            properties[key] = value;
        body["properties"] = std::move(properties);
    }
    if (t.Product->CampaignProductDetails) {
        body["campaignId"] = t.CampaignId;
        body["campaignExecutionId"] = t.CampaignExecutionId;
    }
}

} // namespace

// Builds the common part of a failed result. Results with extra fields assign it to their base
// part and keep those fields at their defaults.
WalletService::WalletResult WalletService::WalletResult::Failure(ErrorCode code, std::string message,
                                                                 std::exception_ptr error) {
    WalletResult result;
    result.Successful = false;
    result.Code = code;
    result.DebugMessage = std::move(message);
    result.Exception = error;
    return result;
}

WalletService::WalletService(std::shared_ptr<Session> session)
    : SondelService("Sondel.WalletService"), session_(std::move(session)) {
    if (!session_) throw ArgumentNullException("session");
}

WalletService::~WalletService() = default;

// The linked source is handed back through the parameter because the caller must keep it alive
// during the request and dispose it afterwards. The request then stops on the caller's token or at
// the end of the service.
core::CancellationToken WalletService::Linked(core::CancellationToken token,
                                              core::CancellationTokenSource& source) const {
    source = core::CancellationTokenSource::CreateLinkedTokenSource({token, Lifetime()});
    return source.Token();
}

// ALREADY_RECEIVED counts as success, so sending the same receipt again after a lost answer does
// no harm. Missing or unknown text becomes Timeout and not Failure, which keeps an unclear answer
// apart from a rejected receipt.
WalletService::TransactionStatus WalletService::StatusFromText(const std::string& text) {
    if (text == "OK" || text == "ALREADY_RECEIVED") return TransactionStatus::Success;
    if (text == "VALIDATION_FAILED" || text == "RECEIPT_USED") return TransactionStatus::Failure;
    if (text == "CANCELLED") return TransactionStatus::Refunded;
    return TransactionStatus::Timeout;
}

// For Google Play and "purchase" this gives "stores/googleplay/purchase". A provider without a
// store name gives no endpoint, and the callers turn that into a failed result.
std::optional<std::string> WalletService::StoreEndpoint(BillingTypes::Provider provider, const std::string& method) {
    auto store = StoreName(provider);
    if (!store) return std::nullopt;
    return "stores/" + *store + "/" + method;
}

// Builds one of two bodies. A restore names the store product and, if it can be read, the purchase
// token, while a new purchase sends ids, price, context, receipt and signature. Missing parts
// throw ArgumentException, which ValidateAsync turns into InternalError before anything is sent.
core::Json WalletService::ValidationBody(const BillingTransaction& t, bool restore) {
    if (!t.Product) throw ArgumentException("Transaction product cannot be null", "transaction");
    if (t.Provider != BillingTypes::Provider::Simulator && t.ReceiptData.empty())
        throw ArgumentException("Transaction receipt data cannot be null", "transaction");
    auto receipt = t.ReceiptData.find("receiptData");
    if (receipt == t.ReceiptData.end() || receipt->second.empty())
        throw ArgumentException("Receipt data cannot be null or empty", "transaction");
    core::Json body = core::Json::object();
    if (restore) {
        body["storeProductName"] = t.Product->StoreProductName;
        // The token is an optional extra here: a receipt that is not a JSON object, or has no
        // token, still gives a valid restore body with only the product name.
        if (auto parsed = core::ParseJson(receipt->second); parsed && parsed.value->is_object()) {
            const std::string token = billingjson::Text(*parsed.value, "purchaseToken");
            if (!token.empty()) body["purchaseToken"] = token;
        }
        return body;
    }
    // Checked after the restore branch has returned, because only a new purchase sends the
    // signature.
    auto signature = t.ReceiptData.find("signature");
    if (signature == t.ReceiptData.end()) throw ArgumentException("Signature cannot be null", "transaction");
    body["productId"] = t.Product->VirtualProductId;
    if (t.Product->Price) body["price"] = PriceJson(*t.Product->Price);
    body["storeProductId"] = t.Product->StoreProductId;
    AddPurchaseContext(body, t);
    body["receipt"] = receipt->second;
    body["signature"] = signature->second;
    return body;
}

// This is not a coroutine itself, so a disposed service throws at the call and not when the task
// is awaited. The caller's token applies to the request, while the wait for a turn ends with the
// service's lifetime. The same holds for the other operations below.
core::Task<WalletService::FetchResult> WalletService::FetchAsync(bool includeConsumed, core::CancellationToken token) {
    ThrowIfDisposed();
    return synchronizer_.ScheduleRun<FetchResult>(
        [this, includeConsumed, token]() -> core::Task<FetchResult> {
            core::CancellationTokenSource link;
            BillingRequest request;
            request.service = kService;
            request.endpoint = includeConsumed ? "player/wallet?includeConsumed=true" : "player/wallet";
            auto sending = SendBillingRequest(session_, std::move(request), Linked(token, link));
            const engine::WebResponse response = co_await sending;
            link.Dispose();
            if (IsOk(response)) {
                try {
                    // The assignment happens only after the whole answer has been read, so a parse
                    // error leaves the previous wallet in place.
                    wallet_ = billingjson::ReadWallet(ParseObject(response.body));
                    co_return FetchResult{};
                } catch (const std::exception& e) {
                    co_return FetchResult::Failure(ErrorCode::ErrorOther, std::string("Parse error: ") + e.what(),
                                                   std::current_exception());
                }
            }
            // An HTTP error hands on the server's body as the message. What is left is a transport
            // error or an unexpected status below 400.
            if (IsHttpError(response)) co_return FetchResult::Failure(ErrorCode::ErrorOther, response.body);
            co_return FetchResult::Failure(ErrorCode::ErrorNetwork, NetworkMessage(response));
        },
        Lifetime());
}

core::Task<WalletService::ConsumeResult> WalletService::ConsumeAsync(BillingTypes::Consumable product,
                                                                     core::CancellationToken token) {
    ThrowIfDisposed();
    // Only the purchase id identifies what is consumed, so the item amounts in the record are not
    // sent. Without purchase details the id is empty.
    const std::string purchaseId = product.PurchaseDetails ? product.PurchaseDetails->PurchaseId : std::string();
    return Consume(core::Json{{"purchaseId", purchaseId}}, std::move(token));
}

core::Task<WalletService::ConsumeResult> WalletService::ConsumeAsync(std::string item, std::uint32_t amount,
                                                                     core::CancellationToken token) {
    ThrowIfDisposed();
    return Consume(core::Json{{"item", item}, {"count", amount}}, std::move(token));
}

// Serves both public overloads, which differ only in the body: one names a whole purchase, the
// other an item and a count.
core::Task<WalletService::ConsumeResult> WalletService::Consume(core::Json body, core::CancellationToken token) {
    return synchronizer_.ScheduleRun<ConsumeResult>(
        [this, body = std::move(body), token]() -> core::Task<ConsumeResult> {
            core::CancellationTokenSource link;
            BillingRequest request;
            request.method = "POST";
            request.service = kService;
            request.endpoint = "player/wallet/consume";
            // Copied and not moved, because the captured body is const inside a lambda that is not
            // mutable.
            request.body = body;
            auto sending = SendBillingRequest(session_, std::move(request), Linked(token, link));
            const engine::WebResponse response = co_await sending;
            link.Dispose();
            if (IsOk(response)) {
                // A wallet in the answer that does not read ends the consumption with that error.
                const core::Json answer = ParseObject(response.body);
                ConsumeResult result;
                for (const auto& entry : answer.value("consumedItems", core::Json::array())) {
                    if (!entry.is_object()) continue;
                    const std::string item = billingjson::Text(entry, "item");
                    const auto amount = entry.value("amount", std::int64_t{0});
                    // Entries for the same item are added up: amounts 2 and 3 of one item give 5.
                    // Entries without a name, or with an amount of zero or less, are skipped.
                    if (!item.empty() && amount > 0) result.ConsumedItems[item] += static_cast<std::uint32_t>(amount);
                }
                // Without a wallet object in the answer the cached wallet stays as it was, and the
                // consumption still counts as successful.
                if (answer.contains("wallet") && answer["wallet"].is_object())
                    wallet_ = billingjson::ReadWallet(answer["wallet"]);
                co_return result;
            }
            ConsumeResult failure;
            if (IsHttpError(response)) {
                auto parsed = core::ParseJson(response.body);
                // Too few items is told apart by the status text in the body, not by the HTTP
                // code. A body that cannot be parsed falls through to the general error, with the
                // raw text as its message.
                if (parsed && parsed.value->is_object() &&
                    parsed.value->value("status", std::string()) == "INSUFFICIENT_ITEMS") {
                    // Only the base part is assigned, which fills in the error fields and leaves
                    // ConsumedItems empty.
                    static_cast<WalletResult&>(failure) = WalletResult::Failure(
                        ErrorCode::ErrorInsufficientItems, parsed.value->value("errorReason", std::string()));
                } else {
                    static_cast<WalletResult&>(failure) = WalletResult::Failure(ErrorCode::ErrorOther, response.body);
                }
            } else {
                static_cast<WalletResult&>(failure) =
                    WalletResult::Failure(ErrorCode::ErrorNetwork, NetworkMessage(response));
            }
            co_return failure;
        },
        Lifetime());
}

// Returns the outcome as a TransactionStatus next to a copy of the transaction. Failure means the
// backend rejected the receipt or its answer could not be read, Timeout means there is no clear
// verdict, and InternalError means the request could not be built.
core::Task<WalletService::ValidateResult> WalletService::ValidateAsync(BillingTransaction transaction,
                                                                       core::CancellationToken token) {
    ThrowIfDisposed();
    return synchronizer_.ScheduleRun<ValidateResult>(
        [this, transaction = std::move(transaction), token]() mutable -> core::Task<ValidateResult> {
            ValidateResult result;
            // Set before anything can fail, so early returns also hand the transaction back. On
            // success this copy receives the backend's purchase id.
            result.Transaction = transaction;
            // A receipt that belongs to an earlier original transaction is restored and not bought
            // again, even when the status is not Restored.
            const bool restore =
                transaction.PurchaseStatus == BillingTypes::PurchaseInfo::PurchaseStatus::Restored ||
                transaction.IsRepurchase();
            BillingRequest request;
            try {
                request.body = ValidationBody(transaction, restore);
                // value() throws when the provider has no store name, so that case ends in the
                // same handler as a missing product or receipt.
                request.endpoint = StoreEndpoint(transaction.Provider, restore ? "restore" : "purchase").value();
            } catch (const std::exception& e) {
                Native::Logger::LogError(Tag, std::string("Failed to create validation request: ") + e.what());
                result.Status = TransactionStatus::InternalError;
                co_return result;
            }
            request.method = "POST";
            request.service = kService;
            request.timeoutSeconds = NetworkTimeout;
            core::CancellationTokenSource link;
            auto sending = SendBillingRequest(session_, std::move(request), Linked(token, link));
            const engine::WebResponse response = co_await sending;
            link.Dispose();
            // The request may have reached the backend before the connection failed, so the
            // outcome is unknown. This return also skips the completion event at the end.
            if (response.error != engine::WebRequestError::None) {
                result.Status = TransactionStatus::Timeout;
                co_return result;
            }
            try {
                if (response.statusCode == 200) {
                    const core::Json answer = ParseObject(response.body);
                    // A missing status reads as empty text and therefore becomes Timeout, although
                    // the HTTP request itself succeeded.
                    result.Status = StatusFromText(answer.value("status", std::string()));
                    if (result.Status != TransactionStatus::Success) {
                        Native::Logger::Log(Tag, fmt::format("Validation of {} failed: reason={} status={}",
                                                             transaction.Product->StoreProductName,
                                                             answer.value("errorReason", std::string()),
                                                             ToString(result.Status)));
                    } else {
                        result.Transaction.PurchaseId = answer.value("purchaseId", std::string());
                        if (answer.contains("wallet") && answer["wallet"].is_object())
                            wallet_ = billingjson::ReadWallet(answer["wallet"]);
                        // Runs only after a successful validation, so a conversion is not reported
                        // for a rejected receipt. The reward is the default USD price in micros as
                        // text, such as "4990000", or null when the product has none.
                        for (const auto& rule : transaction.Product->ManageRules) {
                            if (rule.RecommendationId.empty()) continue;
                            const auto& usd = transaction.Product->UsdDefaultPrice;
                            Analytics::LogStatic("recommendation_conversion",
                                                 core::Json{{"recomm_guid", rule.RecommendationId},
                                                            {"recomm_reward",
                                                             usd ? core::Json(std::to_string(usd->PriceAmountMicros))
                                                                 : core::Json()}});
                            Native::Logger::Log(Tag, "Queuing conversion event, recommendation guid: " +
                                                         rule.RecommendationId);
                        }
                    }
                } else {
                    Native::Logger::Log(Tag, fmt::format("Transaction validation error, {}: {}", response.statusCode,
                                                         response.body));
                    // An HTTP error says nothing about the receipt, so it is treated like a lost
                    // connection: a 503 gives Timeout, while a 200 with RECEIPT_USED gives
                    // Failure.
                    result.Status = TransactionStatus::Timeout;
                }
            } catch (const std::exception& e) {
                Native::Logger::Log(Tag, std::string("Failed to parse validate response: ") + e.what());
                result.Status = TransactionStatus::Failure;
            }
            // Reached for every HTTP answer, whether accepted, rejected or unreadable. The event
            // carries the raw HTTP code and the resulting status, so the two can be compared when
            // they differ.
            auto event = BillingFlowEvent::For("wallet_service_validation_request_completed", transaction);
            event.custom["http_status"] = response.statusCode;
            event.custom["receipt_status"] = ToString(result.Status);
            event.Log();
            co_return result;
        },
        Lifetime());
}

// Announces a purchase to the backend, which can refuse it. It sends the same price, ids and
// context as a later validation but no receipt, and it does not touch the cached wallet.
core::Task<WalletService::PrepareResult> WalletService::PrepareAsync(BillingTransaction transaction,
                                                                     core::CancellationToken token) {
    ThrowIfDisposed();
    return synchronizer_.ScheduleRun<PrepareResult>(
        [this, transaction = std::move(transaction), token]() -> core::Task<PrepareResult> {
            PrepareResult result;
            auto endpoint = StoreEndpoint(transaction.Provider, "prepare");
            // Checked before the body is built, because the lines below and AddPurchaseContext use
            // the product without testing it.
            if (!transaction.Product || !endpoint) {
                static_cast<WalletResult&>(result) =
                    WalletResult::Failure(ErrorCode::ErrorOther, "Failed to prepare purchase");
                co_return result;
            }
            core::Json body = core::Json::object();
            // A product the store has not priced is still prepared, only without the price field.
            if (transaction.Product->Price) body["price"] = PriceJson(*transaction.Product->Price);
            body["storeProductId"] = transaction.Product->StoreProductId;
            body["productId"] = transaction.Product->VirtualProductId;
            AddPurchaseContext(body, transaction);
            BillingRequest request;
            request.method = "POST";
            request.service = kService;
            request.endpoint = *endpoint;
            request.body = std::move(body);
            core::CancellationTokenSource link;
            auto sending = SendBillingRequest(session_, std::move(request), Linked(token, link));
            engine::WebResponse response = co_await sending;
            link.Dispose();
            if (response.error != engine::WebRequestError::None) {
                static_cast<WalletResult&>(result) =
                    WalletResult::Failure(ErrorCode::ErrorNetwork, NetworkMessage(response));
            } else if (response.statusCode == 200 || response.statusCode == 204) {
                // Both 200 and 204 are accepted because the body is not parsed here. The whole
                // response is moved into the result for the caller to read, which is why it is not
                // declared const.
                result.Response = std::move(response);
            } else if (response.statusCode == 409) {
                // Status 409 gets its own code so that a reached purchase limit can be told from
                // other refusals, whose message includes the server's body.
                static_cast<WalletResult&>(result) = WalletResult::Failure(
                    ErrorCode::ErrorPurchaseLimitExceeded, "Purchase exceeds configured purchase limits.");
            } else {
                static_cast<WalletResult&>(result) =
                    WalletResult::Failure(ErrorCode::ErrorOther, "Failed to prepare purchase: " + response.body);
            }
            co_return result;
        },
        Lifetime());
}

const char* ToString(WalletService::TransactionStatus status) {
    using S = WalletService::TransactionStatus;
    switch (status) {
    case S::Success: return "Success";
    case S::Failure: return "Failure";
    case S::Timeout: return "Timeout";
    case S::Expired: return "Expired";
    case S::Refunded: return "Refunded";
    case S::InternalError: return "InternalError";
    }
    // Reached only by a value outside the enum. It gives the same name as the status used for
    // unknown text in StatusFromText.
    return "Timeout";
}

} // namespace Sondel
