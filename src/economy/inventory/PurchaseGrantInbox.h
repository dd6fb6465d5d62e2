#pragma once
// Holds the purchases that billing completes outside a purchase call (found at start, a pending payment
// that went through, one cut off by a kill) from billing's report until the inventory has granted them.
//
// Billing reports such a purchase once, with isFromInit true, mostly while it starts up (before the
// main scene and its inventory exist), and forgets it right after. So the inbox lives as long as the
// app, listens from before the loading steps, and writes every report to the preferences at once: a
// kill before the grant keeps the purchase for the next start. Only succeeded purchases of a known
// product are kept.
//
// A purchase the player started is granted by the purchase popup of the button that started it; it
// waits here too, not handed to the receiver, until the popup claims it. One the popup never granted
// (the app ended first) is handed over at the next start like the others.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "billing/IBillingProvider.h"
#include "core/di/Inject.h"
#include "core/di/Lifecycle.h"
#include "core/di/ServiceLifetime.h"
#include "core/events/Event.h"
#include "facade/gateway/IKorvelFrameworkGateway.h"

namespace economy {

struct PendingPurchase {
    // The backend's purchase id; empty when billing gave none.
    std::string purchaseId;
    std::string productId;
    framework::billing::ProductItems items;
    // isFromInit was false: the screen that started it grants it.
    bool startedByPlayer = false;
    // Reported in this run (not stored): a player's purchase of this run waits for its popup.
    bool reportedThisRun = false;
};

class PurchaseGrantInbox : public core::IInitializable, public core::IDisposable, public core::ServiceLifetime {
public:
    static constexpr const char* PrefsKey = "Korvel.InventoryService.PendingPurchases";

    // Billing as bound beside the inbox, else the gateway's (looked up when the inbox starts).
    void Construct(core::Optional<framework::billing::IBillingProvider> billing,
                   core::Optional<framework::IKorvelFrameworkGateway> gateway);
    // Reads what an earlier run left and starts listening.
    void Initialize() override;
    void Dispose() override;

    // Takes every waiting purchase now and each new one as it comes: a purchase leaves the inbox
    // (and the preferences) once the receiver returns true. One receiver at a time; an empty one
    // stops the handing over.
    using Receiver = std::function<bool(const PendingPurchase&)>;
    void SetReceiver(Receiver receiver);

    // The oldest purchase of the product that the player started in this run, taken out of the inbox;
    // none when there is no such purchase.
    std::optional<PendingPurchase> Claim(const std::string& productId);

    const std::vector<PendingPurchase>& Pending() const { return pending_; }

    // The report of one purchase, as billing raises it.
    void OnPurchaseCompleted(const framework::billing::PurchaseData& purchaseData, bool isFromInit);

private:
    void Load();
    void Store() const;
    void Deliver();

    std::shared_ptr<framework::billing::IBillingProvider> billing_;
    std::shared_ptr<framework::IKorvelFrameworkGateway> gateway_;
    bool listening_ = false;
    bool loaded_ = false;
    bool delivering_ = false;
    std::vector<PendingPurchase> pending_;
    Receiver receiver_;
};

} // namespace economy
