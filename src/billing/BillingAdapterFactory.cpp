/*
 * Each call builds a new SDK billing object for Google Play and wraps it in an adapter; without a
 * session adapter, the SDK object gets a null session.
 */
#include "billing/IBillingAdapter.h"

#include "framework/session/ISessionAdapter.h"

namespace framework::billing {

std::shared_ptr<IBillingAdapter> BillingAdapterFactory::Create() const {
    auto billing = std::make_shared<Sondel::Billing>(sessionAdapter_ ? sessionAdapter_->GetAdapter() : nullptr,
                                                     Sondel::BillingTypes::Provider::GooglePlay, false);
    return std::make_shared<BillingAdapter>(std::move(billing));
}

} // namespace framework::billing
