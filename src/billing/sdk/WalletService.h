#pragma once
// The SDK's client of the backend wallet (service "payment", version "1"): fetching what the player
// owns, consuming purchases or items, preparing purchases and validating store transactions. Its
// operations run one at a time in arrival order. It holds the wallet as last parsed; the lists are
// absent until the first wallet came.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "billing/sdk/BillingJson.h"
#include "billing/sdk/BillingTypes.h"
#include "billing/sdk/OneSlotSemaphore.h"
#include "engine/net/WebRequest.h"
#include "framework/sondel/OperationResult.h"
#include "framework/sondel/Session.h"
#include "framework/sondel/SondelService.h"

namespace Sondel {

class WalletService : public SondelService {
public:
    static constexpr const char* Tag = "WalletService";
    static constexpr double NetworkTimeout = 30.0; // seconds, validation requests

    using ErrorCode = BillingTypes::ErrorCode;
    using ItemMap = std::map<std::string, std::uint32_t>;

    enum class TransactionStatus { Success = 0, Failure = 1, Timeout = 2, Expired = 3, Refunded = 4, InternalError = 5 };

    class WalletResult : public OperationResult {
    public:
        bool Successful = true;
        ErrorCode Code = ErrorCode::None;
        bool IsSuccessful() const override { return Successful; }
        static WalletResult Failure(ErrorCode code, std::string message, std::exception_ptr error = nullptr);
    };
    using FetchResult = WalletResult;
    class ConsumeResult : public WalletResult {
    public:
        ItemMap ConsumedItems;
    };
    class PrepareResult : public WalletResult {
    public:
        engine::WebResponse Response;
    };
    class ValidateResult : public OperationResult {
    public:
        BillingTransaction Transaction;
        TransactionStatus Status = TransactionStatus::Timeout;
    };

    explicit WalletService(std::shared_ptr<Session> session);
    ~WalletService() override;

    core::Task<FetchResult> FetchAsync(bool includeConsumed, core::CancellationToken token = {});
    core::Task<ConsumeResult> ConsumeAsync(BillingTypes::Consumable product, core::CancellationToken token = {});
    core::Task<ConsumeResult> ConsumeAsync(std::string item, std::uint32_t amount, core::CancellationToken token = {});
    core::Task<ValidateResult> ValidateAsync(BillingTransaction transaction, core::CancellationToken token = {});
    core::Task<PrepareResult> PrepareAsync(BillingTransaction transaction, core::CancellationToken token = {});

    const std::optional<std::vector<BillingTypes::Consumable>>& Consumables() const { return wallet_.Consumables; }
    const std::optional<std::vector<BillingTypes::Consumable>>& UsedConsumables() const {
        return wallet_.UsedConsumables;
    }
    const std::optional<std::vector<BillingTypes::NonConsumable>>& NonConsumables() const {
        return wallet_.NonConsumables;
    }
    const std::optional<std::vector<BillingTypes::Subscription>>& Subscriptions() const {
        return wallet_.Subscriptions;
    }

    // "OK" and "ALREADY_RECEIVED" are Success, "VALIDATION_FAILED" and "RECEIPT_USED" Failure,
    // "CANCELLED" Refunded, anything else Timeout.
    static TransactionStatus StatusFromText(const std::string& text);
    // The store endpoint ("stores/googleplay/purchase"); nothing for a provider without a store name.
    static std::optional<std::string> StoreEndpoint(BillingTypes::Provider provider, const std::string& method);
    // The validation body (throws ArgumentException for a transaction that cannot be validated).
    static core::Json ValidationBody(const BillingTransaction& transaction, bool restore);

private:
    core::Task<ConsumeResult> Consume(core::Json body, core::CancellationToken token);
    // The caller's token joined with the service's lifetime: nothing outlives the service.
    core::CancellationToken Linked(core::CancellationToken token, core::CancellationTokenSource& source) const;

    std::shared_ptr<Session> session_;
    TaskSynchronizer synchronizer_{Tag};
    WalletContents wallet_;
};

const char* ToString(WalletService::TransactionStatus status);

} // namespace Sondel
