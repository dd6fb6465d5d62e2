#pragma once
// Makes sure the player has accepted the terms of service before the game goes on: the SDK's terms
// dialog is shown again until the player accepts (a tap on the terms link opens them and asks again).
// A player who accepted before, here or on another device, sees nothing.
#include <memory>

#include "core/di/Inject.h"
#include "core/tasks/Task.h"
#include "privacy/IConsentsService.h"
#include "privacy/TosDialogAdapter.h"

namespace framework::privacy {

class ITermsService {
public:
    virtual ~ITermsService() = default;
    virtual core::Task<void> StartAsync() = 0;
    virtual void RedirectToTermsOfService() = 0;
    virtual void Dispose() = 0;
};

class TermsService final : public ITermsService {
public:
    using Inject = core::Deps<IConsentsService, TosDialogAdapterFactory>;
    TermsService(std::shared_ptr<IConsentsService> consentsService, std::shared_ptr<TosDialogAdapterFactory> factory)
        : consentsService_(std::move(consentsService)), factory_(std::move(factory)) {}

    // Ends when the player accepted, or fails (out of range) when the dialog cannot run.
    core::Task<void> StartAsync() override;
    void RedirectToTermsOfService() override;
    void Dispose() override {}

private:
    core::Task<void> ProcessToSApprovalAsync();

    std::shared_ptr<IConsentsService> consentsService_;
    std::shared_ptr<TosDialogAdapterFactory> factory_;
    bool accepted_ = false;
};

} // namespace framework::privacy
