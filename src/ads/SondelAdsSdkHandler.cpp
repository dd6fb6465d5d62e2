/*
 * Becomes ready without contacting an ad network: LoadInitAsync runs the base start-up and, unless
 * offline, marks the SDK initialized and the service ready. Dispose clears both flags, so a later
 * LoadInitAsync can run again.
 */
#include "ads/SondelAdsSdkHandler.h"

#include "framework/data/KorvelFrameworkData.h"

namespace framework::ads {

SondelAdsSdkHandler::SondelAdsSdkHandler(std::shared_ptr<IDebugAdapter> debugAdapter)
    : AdService(std::move(debugAdapter)) {
    SubscribePremium();
}

SondelAdsSdkHandler::~SondelAdsSdkHandler() = default;

void SondelAdsSdkHandler::SubscribePremium() {
    // The constructor and LoadInitAsync both come here; the check keeps EnablePremium from being
    // subscribed twice.
    if (!premiumEnabled_)
        premiumEnabled_ = KorvelFrameworkData::OnPremiumEnabled.Add([this] { EnablePremium(); });
}

core::Task<void> SondelAdsSdkHandler::LoadInitAsync() {
    if (IsReady()) co_return;
    // A restart disposed the previous run, which let go of the premium notice.
    SubscribePremium();
    co_await AdService::LoadInitAsync();
    if (IsOfflineMode()) co_return;
    OnInitialized();
}

void SondelAdsSdkHandler::OnInitialized() {
    Log("Sdk Initialized");
    isSdkInitialized_ = true;
    SetIsReady(true);
    GameReadyToStart().Forget();
}

void SondelAdsSdkHandler::Dispose() {
    AdService::Dispose();
    premiumEnabled_.Reset();
    isSdkInitialized_ = false;
    SetIsReady(false);
}

} // namespace framework::ads
