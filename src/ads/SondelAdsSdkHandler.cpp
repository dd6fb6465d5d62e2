#include "ads/SondelAdsSdkHandler.h"

#include "framework/data/KorvelFrameworkData.h"

namespace framework::ads {

SondelAdsSdkHandler::SondelAdsSdkHandler(std::shared_ptr<IDebugAdapter> debugAdapter)
    : AdService(std::move(debugAdapter)) {
    SubscribePremium();
}

SondelAdsSdkHandler::~SondelAdsSdkHandler() {
    UnsubscribePremium();
}

void SondelAdsSdkHandler::SubscribePremium() {
    if (premiumSubscribed_) return;
    premiumHandle_ = KorvelFrameworkData::OnPremiumEnabled.Add([this] { EnablePremium(); });
    premiumSubscribed_ = true;
}

void SondelAdsSdkHandler::UnsubscribePremium() {
    if (!premiumSubscribed_) return;
    KorvelFrameworkData::OnPremiumEnabled.Remove(premiumHandle_);
    premiumSubscribed_ = false;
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
    UnsubscribePremium();
    isSdkInitialized_ = false;
    SetIsReady(false);
}

} // namespace framework::ads
