#pragma once
// Store purchases that are paid and validated but not yet reported to the game, kept in the
// preferences and saved at once. The billing service notes a purchase before the store hears it is
// finished and forgets it once the purchase has been reported; whatever is left at the next start was
// cut off by the app's end (a kill, a crash) and is reported then, so a paid purchase is never lost.
#include <optional>
#include <string>
#include <vector>

namespace framework::billing {

class PurchaseDeliveryJournal {
public:
    static constexpr const char* Key = "KorvelFramework.Billing.Undelivered";

    struct Entry {
        std::string purchaseId; // the backend's
        std::string storePurchaseId;
        std::string name; // the virtual product name
        std::string currencyCode;
        double price = 0.0;
        bool consumeInstantly = true;
    };

    // A journal that cannot be read counts as empty (and is logged).
    static std::vector<Entry> Load();
    // Replaces an entry of the same purchase id.
    static void Add(const Entry& entry);
    static void Remove(const std::string& purchaseId);
    static std::optional<Entry> Find(const std::string& purchaseId);
};

} // namespace framework::billing
