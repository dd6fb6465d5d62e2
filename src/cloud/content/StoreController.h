#pragma once
// Reads the price list from Cloud Firestore at each request, by the client's default rule, within 4
// seconds of game time; nothing is cached or retried.
#include <memory>
#include <string>

#include "cloud/content/IStoreController.h"
#include "core/di/Inject.h"
#include "foundation/config/StandardSetupConfigs.h"

namespace cloud {

class StoreController final : public IStoreController {
public:
    static constexpr double kTimeLimitSeconds = 4.0;
    static constexpr const char* kDefaultFetchKey = "StoreItems/main";

    // Without a configuration record, the one KorvelFrameworkWrapper publishes, else the default key.
    using Inject = core::Deps<core::Optional<foundation::StandardSetupConfigs>>;
    explicit StoreController(std::shared_ptr<foundation::StandardSetupConfigs> configs = nullptr);

    core::Task<StoreItemHolder> FetchStoreItems(std::string key,
                                                core::CancellationToken cancellation = {}) override;

    // The configured path of the price document, read afresh.
    std::string StoreFetchKey() const;

private:
    // The price list; one that cannot be read is empty (the failure is logged).
    static core::Task<StoreItemHolder> Read(std::string path, core::CancellationToken cancellation);
    static core::Task<StoreItemHolder> ReadOrThrow(std::string path, core::CancellationToken cancellation);

    std::shared_ptr<foundation::StandardSetupConfigs> configs_;
};

} // namespace cloud
