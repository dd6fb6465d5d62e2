#pragma once
// The advertising-tracking permission. This platform has no tracking prompt: the status is Authorized
// without asking the player. The approval routine of platforms with a prompt is kept for them.
#include <memory>

#include "core/di/Inject.h"
#include "core/tasks/Task.h"
#include "framework/sondel/TrackingAuthorization.h"
#include "privacy/DialogAdapterFactoryBase.h"
#include "privacy/TrackingAuthorizationStatus.h"

namespace framework::privacy {

class IAttDialogAdapter {
public:
    virtual ~IAttDialogAdapter() = default;
    virtual core::Task<TrackingAuthorizationStatus> InitializeAsync() = 0;
};

class AttDialogAdapter final : public IAttDialogAdapter {
public:
    AttDialogAdapter() : tracking_(std::make_shared<Sondel::TrackingAuthorization>()) {}
    core::Task<TrackingAuthorizationStatus> InitializeAsync() override;
    void Initialize(std::function<void(TrackingAuthorizationStatus)> onComplete);
    TrackingAuthorizationStatus GetAttState() const;

private:
    std::shared_ptr<Sondel::TrackingAuthorization> tracking_;
};

class AttDialogAdapterFactory : public DialogAdapterFactoryBase<IAttDialogAdapter> {
public:
    std::shared_ptr<IAttDialogAdapter> Create() override { return std::make_shared<AttDialogAdapter>(); }
};

class IAppTrackingTransparencyService {
public:
    virtual ~IAppTrackingTransparencyService() = default;
    virtual bool IsTrackingAvailable() = 0;
    virtual core::Task<TrackingAuthorizationStatus> StartAsync() = 0;
    virtual TrackingAuthorizationStatus GetTrackingStatus() = 0;
    virtual void Dispose() = 0;
};

class AppTrackingTransparencyService final : public IAppTrackingTransparencyService {
public:
    static constexpr double ApprovalTimeLimitSeconds = 5.0;

    using Inject = core::Deps<AttDialogAdapterFactory>;
    explicit AppTrackingTransparencyService(std::shared_ptr<AttDialogAdapterFactory> factory)
        : factory_(std::move(factory)) {}

    bool IsTrackingAvailable() override { return false; }
    core::Task<TrackingAuthorizationStatus> StartAsync() override {
        return core::Tasks::FromResult(TrackingAuthorizationStatus::Authorized);
    }
    TrackingAuthorizationStatus GetTrackingStatus() override { return TrackingAuthorizationStatus::Authorized; }
    void Dispose() override {}

    // Platforms with a prompt: the prompt's answer, or NotDetermined when it does not come within 5 s.
    core::Task<TrackingAuthorizationStatus> RequestApprovalAsync();

private:
    std::shared_ptr<AttDialogAdapterFactory> factory_;
};

} // namespace framework::privacy
