#include "privacy/PrivacyService.h"

namespace framework::privacy {

PrivacyService::PrivacyService(std::shared_ptr<IDebugAdapter> debugAdapter)
    : BaseService(std::move(debugAdapter), Tag) {}

core::Task<void> PrivacyService::LoadInitAsync() {
    if (IsOfflineMode()) {
        LogWarning("Skipping privacy initialization (offline & unsupported)");
        return core::Tasks::CompletedTask();
    }
    return InitializePrivacyServices();
}

core::Task<void> PrivacyService::InitializePrivacyServices() {
    if (IsReady()) co_return;
    Log("Starting privacy service initialization");
    SetIsReady(true);
    Log("Privacy service initialization completed");
}

core::Task<void> PrivacyService::OnConnectionRestored() {
    Log("Network connection restored, reinitializing privacy services");
    SetIsReady(false);
    InitializePrivacyServices().Forget();
    return core::Tasks::CompletedTask();
}

void PrivacyService::Dispose() {
    Log("Disposing privacy service and all sub-services");
    BaseService::Dispose();
    Log("Privacy service disposed successfully");
}

void PrivacyService::ShowPrivacyPage() {
    // There is no backend session to open the page with.
    LogWarning("Cannot show privacy page: Session provider is not ready");
}

} // namespace framework::privacy
