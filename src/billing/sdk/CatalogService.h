#pragma once
// The SDK's client of the backend catalog (service "catalog2", version "1", "player/catalog/match"):
// the virtual products and campaigns the backend sells through one store.
#include <memory>
#include <string>
#include <vector>

#include "billing/sdk/BillingTypes.h"
#include "core/tasks/Task.h"
#include "framework/sondel/Session.h"
#include "framework/sondel/SondelService.h"

namespace Sondel {

class CatalogService : public SondelService {
public:
    struct Result {
        BillingTypes::ErrorCode code = BillingTypes::ErrorCode::None; // None: loaded
        std::string message;
        std::vector<std::shared_ptr<BillingTypes::Product>> products; // those with a store product name
        std::vector<BillingTypes::Campaign> campaigns;
    };

    explicit CatalogService(std::shared_ptr<Session> session);

    core::Task<Result> LoadAsync(BillingTypes::Provider store, bool includeUpcomingCampaigns,
                                 core::CancellationToken token = {});

private:
    std::shared_ptr<Session> session_;
};

} // namespace Sondel
