/*
 * Reads the store's price document and answers with a list even when the read fails.
 * FetchStoreItems resolves the path from the configuration and passes it to Read, which settles
 * ReadOrThrow and turns its exception into a log line and an empty list. Both helpers are static
 * and work on their own arguments, so a read in flight does not depend on the controller.
 */
#include "cloud/content/StoreController.h"

#include <exception>
#include <stdexcept>

#include "cloud/cache/FirebaseUtility.h"
#include "core/log/Log.h"
#include "core/tasks/Combinators.h"
#include "core/tasks/Settle.h"
#include "foundation/locator/KorvelFrameworkWrapper.h"

namespace cloud {

StoreController::StoreController(std::shared_ptr<foundation::StandardSetupConfigs> configs)
    : configs_(std::move(configs)) {}

std::string StoreController::StoreFetchKey() const {
    // The record given to the constructor wins over the published one; if neither exists, or its
    // Data is null, the default key is used.
    auto configs = configs_ ? configs_ : foundation::KorvelFrameworkWrapper::Configs();
    if (configs) {
        if (auto data = configs->Data()) return data->StoreFetchKey();
    }
    return kDefaultFetchKey;
}

core::Task<StoreItemHolder> StoreController::FetchStoreItems(std::string key,
                                                             core::CancellationToken cancellation) {
    (void)key; // the configuration names the document
    return Read(StoreFetchKey(), cancellation);
}

core::Task<StoreItemHolder> StoreController::Read(std::string path, core::CancellationToken cancellation) {
    auto read = ReadOrThrow(std::move(path), std::move(cancellation));
    auto prices = co_await core::Tasks::Settle(std::move(read));
    if (prices.Succeeded()) co_return std::move(prices).Value();
    core::Log::Error("The store prices could not be read: " + prices.ErrorText() + "; no prices this time");
    co_return StoreItemHolder();
}

core::Task<StoreItemHolder> StoreController::ReadOrThrow(std::string path,
                                                         core::CancellationToken cancellation) {
    const auto document = FirebaseUtility::GetDocumentReferance(path);
    if (!document) throw std::invalid_argument("the store key '" + path + "' does not name a document");
    auto read = document->GetSnapshotAsync(services::firebase::Source::Default);
    // The time limit below wraps the cancellable read, so cancellation and timeout can both end
    // the wait.
    auto cancellable = core::Tasks::WithCancellation(std::move(read), cancellation);
    // A late answer is dropped.
    auto snapshot = co_await core::Tasks::Timeout(std::move(cancellable), kTimeLimitSeconds);
    if (!snapshot.Exists()) throw std::runtime_error("the price list " + path + " does not exist");
    // One item with an unreadable price makes this constructor throw, and Read then returns no
    // prices at all.
    StoreItemHolder holder(snapshot.ToDictionary());
    co_return holder;
}

} // namespace cloud
