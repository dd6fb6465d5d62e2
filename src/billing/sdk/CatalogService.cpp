/*
 * Loads the catalog of one store with a single request and turns the answer into products and
 * campaigns. Failures of the store name, the network or the answer come back as a code and message
 * in the Result, while use after disposal throws. The service keeps no catalog itself, so each
 * call asks the backend again and the caller owns what it gets.
 */
#include "billing/sdk/CatalogService.h"

#include "billing/sdk/BillingJson.h"
#include "billing/sdk/BillingRequest.h"
#include "framework/sondel/SondelErrors.h"

namespace Sondel {

CatalogService::CatalogService(std::shared_ptr<Session> session)
    : SondelService("Sondel.CatalogService"), session_(std::move(session)) {
    // Refused here so that LoadAsync can use the session without checking it.
    if (!session_) throw ArgumentNullException("session");
}

core::Task<CatalogService::Result> CatalogService::LoadAsync(BillingTypes::Provider store,
                                                             bool includeUpcomingCampaigns,
                                                             core::CancellationToken token) {
    ThrowIfDisposed();
    Result result;
    const auto storeName = StoreName(store);
    if (!storeName) {
        result.code = BillingTypes::ErrorCode::ErrorOther;
        result.message = "The store has no name";
        co_return result;
    }
    BillingRequest request;
    request.service = "catalog2";
    request.endpoint = "player/catalog/match?store=" + *storeName +
                       (includeUpcomingCampaigns ? "&includeUpcomingCampaigns=true" : "");
    // Either the caller's token or the end of this service stops the request. The source is
    // disposed once the answer is in.
    auto link = core::CancellationTokenSource::CreateLinkedTokenSource({token, Lifetime()});
    auto sending = SendBillingRequest(session_, std::move(request), link.Token());
    const engine::WebResponse response = co_await sending;
    link.Dispose();
    if (response.error != engine::WebRequestError::None) {
        result.code = BillingTypes::ErrorCode::ErrorNetwork;
        result.message = response.errorText;
        co_return result;
    }
    auto parsed = core::ParseJson(response.body);
    // An HTTP error and an unreadable body share one code and differ in the message, for example
    // "HTTP 503".
    if (!response.IsSuccess() || !parsed || !parsed.value->is_object()) {
        result.code = BillingTypes::ErrorCode::ErrorOther;
        result.message = response.IsSuccess() ? "The catalog answer is not readable"
                                              : "HTTP " + std::to_string(response.statusCode);
        co_return result;
    }
    // A missing list counts as empty, and an entry that yields no product is skipped without
    // failing the load.
    for (const auto& element : parsed.value->value("products", core::Json::array()))
        if (auto product = billingjson::ReadCatalogProduct(element)) result.products.push_back(std::move(product));
    for (const auto& element : parsed.value->value("campaigns", core::Json::array()))
        if (element.is_object()) result.campaigns.push_back(billingjson::ReadCampaign(element));
    co_return result;
}

} // namespace Sondel
