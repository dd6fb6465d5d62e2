/*
 * Holds plain value records, with very little behaviour, that carry catalog, store and purchase
 * data between the billing services. A Product comes from the backend catalog, is copied and
 * priced by the store provider, and then travels inside a BillingTransaction through preparation
 * and validation. NonConsumable, Consumable and Subscription describe what is owned afterwards.
 * Purchase statuses start as Failed and purchase states as Invalid, so a record that has not been
 * filled in does not read as a success. Products are held by shared pointer, so a change made
 * through one holder is seen by the others.
 */
#pragma once
// The parent SDK's billing records: catalog products and campaigns, purchase information, what the
// backend wallet holds, and one purchase in flight. They are nested in Sondel::Billing through this
// base (Sondel::Billing::Product, Sondel::Billing::Consumable, ...).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/sondel/DateTimeOffset.h"

namespace Sondel {

struct BillingTypes {
    // The numbers are written out, so a code inserted in the middle does not shift the ones after
    // it. None is the zero value and means that nothing went wrong.
    enum class ErrorCode {
        None = 0,
        ErrorNetwork = 1,
        ErrorOther = 2,
        ErrorNotInitialized = 3,
        ErrorOperationCanceled = 4,
        ErrorMigrationFailed = 5,
        ErrorOperationFailed = 6,
        ErrorInsufficientItems = 7,
        ErrorOperationInProgress = 8,
        ErrorPurchaseLimitExceeded = 9,
        ErrorPurchaseLimitAlreadySet = 10,
    };

    enum class Provider {
        Default = 0,
        Simulator = 1,
        GooglePlay = 2,
        GooglePlayOnPC = 3,
        Itunes = 4,
        AppStore = 5,
        MicrosoftStore = 6,
        Amazon = 7,
        Steam = 8,
        FastSpring = 9,
        Stash = 10,
    };

    enum class ProductType { Consumable = 0, Nonconsumable = 1, Subscription = 2 };

    // Invalid is both the zero value and the fallback for text that is not recognised, so an
    // unknown state cannot pass for Available.
    enum class PurchaseState { Invalid = 0, Available = 1, Consumed = 2, Expired = 3, Cancelled = 4, Acquired = 5 };

    struct Price {
        std::string CurrencyCode;
        // Whole millionths of the currency unit, which avoids rounding in floating point: a price
        // of 4.99 is held as 4990000.
        std::uint64_t PriceAmountMicros = 0;
    };
    // Adds what only a store knows to the plain price. Code that needs just currency and amount
    // can take it as a Price, as the wallet requests do.
    struct CatalogPrice : Price {
        std::string CountryCode;
        std::string LocalizedPrice; // the store's formatted price
    };

    struct ManageRule {
        std::string RecommendationId;
    };

    struct CampaignProductDetails {
        std::string CampaignId;
    };

    struct Product {
        std::string VirtualProductName; // the catalog key the game uses ("remove-ads")
        std::string VirtualProductId;
        // The member has the same name as its type and hides it from here on, so the type is
        // written with BillingTypes:: in front. The same holds for the other members named after
        // their types.
        BillingTypes::ProductType ProductType = BillingTypes::ProductType::Consumable;
        std::string StoreProductName;
        // Sent to the backend next to VirtualProductId, while StoreProductName is the key used for
        // price lookups and purchases in the store.
        std::string StoreProductId;
        std::optional<CatalogPrice> Price;   // from the store; none until the store has priced it
        bool IsAbovePurchaseLimit = false;
        // Independent of the store's price and left as it was when the store prices the product.
        // It supplies the reward value of the recommendation event after a successful validation.
        std::optional<BillingTypes::Price> UsdDefaultPrice;
        std::string LocalizedTitle;
        std::optional<std::map<std::string, std::uint32_t>> Items;
        std::optional<std::map<std::string, std::string>> Properties;
        // On a successful validation each rule with a non-empty RecommendationId logs one
        // conversion event, so several rules on one product give several events.
        std::vector<ManageRule> ManageRules;
        // Its presence decides whether the campaign ids of a transaction are sent to the backend.
        // The ids themselves are then taken from the transaction, not from here.
        std::optional<BillingTypes::CampaignProductDetails> CampaignProductDetails;
        BillingTypes::Provider BillingProvider = Provider::GooglePlay;

        const std::string& GetVirtualProductName() const { return VirtualProductName; }
        const std::optional<CatalogPrice>& GetPrice() const { return Price; }
        const std::optional<std::map<std::string, std::string>>& GetProperties() const { return Properties; }
    };

    struct Campaign {
        std::string Name;
        std::string Id;
        std::vector<std::shared_ptr<Product>> CampaignProducts;
        // With start 100 and end 200 the campaign runs at 100 and at 199 but not at 200, so one
        // that starts at 200 follows without overlap. While both times keep their equal defaults
        // the range is empty and the campaign is never active.
        DateTimeOffset StartTime{};
        DateTimeOffset EndTime{};
        // Running while start <= now < end.
        bool IsActive(DateTimeOffset now) const { return StartTime <= now && now < EndTime; }
    };

    struct PurchaseMeta {
        std::map<std::string, std::string> Properties;
        bool IsPersonalized = false;
    };

    struct PurchaseInfo {
        enum class PurchaseStatus {
            Succeeded = 0,
            Failed = 1,
            Canceled = 2,
            Pending = 3,
            Restored = 4,
            Waiting = 5,
            Expired = 6,
            Refunded = 7,
            Unavailable = 8,
        };
        // Starts as Failed so that an outcome has to be set explicitly before the purchase counts
        // as anything better.
        PurchaseStatus Status = PurchaseStatus::Failed;
        std::string PurchaseId; // the backend's
        std::string StorePurchaseId;
        std::string TransactionId;
        std::map<std::string, std::string> ReceiptData;
        std::optional<PurchaseMeta> Meta;
        std::shared_ptr<BillingTypes::Product> Product;

        PurchaseStatus GetStatus() const { return Status; }
        const std::string& GetPurchaseId() const { return PurchaseId; }
        const std::string& GetStorePurchaseId() const { return StorePurchaseId; }
        const std::map<std::string, std::string>& GetReceiptData() const { return ReceiptData; }
        const std::shared_ptr<BillingTypes::Product>& GetProduct() const { return Product; }
        // Returns a copy. No value means there is no Meta at all, while an empty map means Meta
        // exists without properties, so callers can tell the two apart.
        std::optional<std::map<std::string, std::string>> Properties() const {
            return Meta ? std::optional(Meta->Properties) : std::nullopt;
        }
    };

    struct PurchaseDetails {
        std::string PurchaseId;
        std::string VirtualProductId;
        std::string StoreProductId;
        std::string StoreId;
        std::string ReceiptId;
        Provider Store = Provider::GooglePlay;
        std::uint64_t Created = 0;   // Unix seconds
        std::uint64_t Purchased = 0; // Unix seconds
        BillingTypes::Price Price;
        std::optional<BillingTypes::Price> UsdPrice;
        std::optional<PurchaseMeta> Meta;
        std::optional<std::map<std::string, std::string>> Properties() const {
            return Meta ? std::optional(Meta->Properties) : std::nullopt;
        }
    };

    struct NonConsumable {
        std::string VirtualProductName;
        std::string VirtualProductId;
        std::string StoreProductName;
        PurchaseState State = PurchaseState::Invalid;
        // May be absent. Consuming a product reads the backend purchase id from here and sends an
        // empty id when there are no details.
        std::optional<BillingTypes::PurchaseDetails> PurchaseDetails;
        const std::optional<BillingTypes::PurchaseDetails>& GetPurchaseDetails() const { return PurchaseDetails; }
    };

    // Inherits the names, state and purchase details, so code written for a NonConsumable also
    // accepts a Consumable. Copying one into a NonConsumable by value drops its Items.
    struct Consumable : NonConsumable {
        struct Item {
            std::string Name;
            std::uint32_t Amount = 0;
            std::uint32_t Used = 0;
        };
        std::vector<Item> Items;
    };

    struct Subscription {
        struct Period {
            std::uint64_t Start = 0; // Unix seconds
            std::uint64_t End = 0;
            BillingTypes::Price Price;
            std::optional<BillingTypes::Price> UsdPrice;
        };
        std::string VirtualProductName;
        std::string VirtualProductId;
        std::string StoreProductName;
        PurchaseState State = PurchaseState::Invalid;
        // Kept as a list because one subscription can gather periods from several records through
        // AddSubscriptionPeriodsFrom.
        std::vector<Period> SubscriptionPeriods;

        // Available and not past the latest end of its periods.
        bool IsActive(std::uint64_t nowSeconds) const;
        // Adds the other's periods (sorted by start again); available when the other one is.
        void AddSubscriptionPeriodsFrom(const Subscription& other);
    };
};

// One purchase in flight inside the purchase controller.
struct BillingTransaction {
    std::string Id; // the flow id of its purchase-flow events
    BillingTypes::Provider Provider = BillingTypes::Provider::GooglePlay;
    std::shared_ptr<BillingTypes::Product> Product;
    bool IsTentativeProduct = false;
    // Restored makes validation use the restore endpoint with its shorter body. Other values use
    // the purchase endpoint unless IsRepurchase is true.
    BillingTypes::PurchaseInfo::PurchaseStatus PurchaseStatus = BillingTypes::PurchaseInfo::PurchaseStatus::Failed;
    std::string PurchaseId;
    std::string StorePurchaseId;
    // Validation looks up "receiptData" in both cases and "signature" for a new purchase. The
    // store provider fills both keys.
    std::map<std::string, std::string> ReceiptData;
    std::optional<BillingTypes::PurchaseMeta> Meta;
    // Sent together with CampaignExecutionId, and only for a product that has
    // CampaignProductDetails.
    std::string CampaignId;
    std::string CampaignExecutionId;
    bool RetryScheduled = false;
    std::map<std::string, std::string> ProviderSpecificData;
    int RetryCount = 0;

    // The receipt names an original transaction other than this one.
    bool IsRepurchase() const;
    // 2 to the power of min(5, retries) seconds; the retry count goes up by one.
    double NextRetryDelaySeconds();
};

// The ToString functions return plain character pointers, so callers have nothing to free. For
// request paths use StoreName, which can also report that a provider has no store name.
const char* ToString(BillingTypes::ErrorCode code);
const char* ToString(BillingTypes::Provider provider);
const char* ToString(BillingTypes::PurchaseInfo::PurchaseStatus status);
const char* ToString(BillingTypes::PurchaseState state);
// "googleplay", ...; nothing for Default.
std::optional<std::string> StoreName(BillingTypes::Provider provider);
// "AVAILABLE", ...; anything else is Invalid.
BillingTypes::PurchaseState ParsePurchaseState(const std::string& text);

} // namespace Sondel
