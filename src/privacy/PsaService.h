#pragma once
// Whether the payment services act applies to the player (the SDK's answer from the stored consents).
#include "core/tasks/Task.h"

namespace framework::privacy {

class IPsaService {
public:
    virtual ~IPsaService() = default;
    virtual core::Task<void> StartAsync() = 0;
    virtual bool IsPaymentServicesActApplicable() = 0;
    virtual void Dispose() = 0;
};

class PsaService final : public IPsaService {
public:
    core::Task<void> StartAsync() override { return core::Tasks::CompletedTask(); }
    bool IsPaymentServicesActApplicable() override;
    void Dispose() override {}
};

} // namespace framework::privacy
