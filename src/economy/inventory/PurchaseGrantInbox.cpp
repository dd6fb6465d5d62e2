/*
 * Keeps completed purchases in a list in memory and mirrors that list as JSON in the player
 * preferences. A billing report is checked, appended and stored before a receiver sees it; an
 * entry leaves when the receiver answers true or when Claim takes it, and the list is stored
 * again. The stored text is read once, by whichever of Initialize, a report, SetReceiver or Claim
 * comes first, and from then on the list in memory is the one that counts.
 */
#include "economy/inventory/PurchaseGrantInbox.h"

#include <algorithm>

#include "billing/IBillingProvider.h"
#include "core/json/Json.h"
#include "core/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "facade/gateway/IKorvelFrameworkGateway.h"

namespace economy {
namespace {

constexpr const char* BrokenKey = "Korvel.InventoryService.PendingPurchases.broken";

// Leaves out reportedThisRun, so a stored purchase reads back as false there and Deliver no longer
// holds it for a popup.
core::Json ToJson(const PendingPurchase& purchase) {
    core::Json items = core::Json::object();
    for (const auto& [name, count] : purchase.items)
        items[name] = count;
    return core::Json{{"purchaseId", purchase.purchaseId},
                      {"productId", purchase.productId},
                      {"items", items},
                      {"startedByPlayer", purchase.startedByPlayer}};
}

// Missing ids and a missing flag keep their defaults, but items must be an object of unsigned
// counts, or the whole entry is refused. So {"items":{"gem":5}} loads with empty ids, while a
// count of -5 gives nullopt instead of a partial purchase.
std::optional<PendingPurchase> FromJson(const core::Json& json) {
    if (!json.is_object()) return std::nullopt;
    PendingPurchase purchase;
    if (auto it = json.find("purchaseId"); it != json.end() && it->is_string()) purchase.purchaseId = *it;
    if (auto it = json.find("productId"); it != json.end() && it->is_string()) purchase.productId = *it;
    if (auto it = json.find("startedByPlayer"); it != json.end() && it->is_boolean()) purchase.startedByPlayer = *it;
    auto items = json.find("items");
    if (items == json.end() || !items->is_object()) return std::nullopt;
    for (const auto& [name, count] : items->items()) {
        if (!count.is_number_unsigned()) return std::nullopt;
        purchase.items[name] = count.get<std::uint32_t>();
    }
    return purchase;
}

} // namespace

void PurchaseGrantInbox::Construct(core::Optional<framework::billing::IBillingProvider> billing,
                                   core::Optional<framework::IKorvelFrameworkGateway> gateway) {
    billing_ = billing.Ptr();
    gateway_ = gateway.Ptr();
}

void PurchaseGrantInbox::Initialize() {
    Load();
    // A second call must not add a second handler. Without a billing service the flag stays false,
    // so a later call can try again.
    if (listening_) return;
    auto billing = billing_ ? billing_ : (gateway_ ? gateway_->Services().Billing() : nullptr);
    if (!billing) {
        core::Log::Warning("PurchaseGrantInbox: there is no billing service; purchases completed at start are not heard");
        return;
    }
    listening_ = true;
    KeepForLifetime(billing->OnPurchaseComplete().Add(
        [this](const framework::billing::PurchaseData& purchase, bool isFromInit) {
            OnPurchaseCompleted(purchase, isFromInit);
        }));
}

void PurchaseGrantInbox::Dispose() {
    // The waiting purchases need no write here, as each change to the list was stored when it was
    // made.
    receiver_ = {};
}

void PurchaseGrantInbox::OnPurchaseCompleted(const framework::billing::PurchaseData& purchaseData, bool isFromInit) {
    if (purchaseData.status != framework::billing::KorvelPurchaseStatus::Succeeded) return;
    if (!purchaseData.Product) {
        core::Log::Warning("IAP product is null!");
        return;
    }
    // Store writes the whole list, so what an earlier run left must be read first or it would be
    // overwritten.
    Load();
    // Billing may report a purchase again when the app ended before it could forget it.
    const bool known = !purchaseData.purchaseId.empty() &&
                       std::any_of(pending_.begin(), pending_.end(),
                                   [&](const PendingPurchase& p) { return p.purchaseId == purchaseData.purchaseId; });
    // An empty id never counts as known: two reports without an id make two entries.
    if (known) return;
    // The items start empty and are filled below. The last two values are startedByPlayer, the
    // opposite of isFromInit, and reportedThisRun.
    PendingPurchase purchase{purchaseData.purchaseId, purchaseData.Product->GetId(), {}, !isFromInit, true};
    if (const auto* items = purchaseData.Product->GetItems()) purchase.items = *items;
    pending_.push_back(std::move(purchase));
    // Stored before it is handed over, so a kill during the grant still leaves the purchase for
    // the next start.
    Store();
    Deliver();
}

void PurchaseGrantInbox::SetReceiver(Receiver receiver) {
    receiver_ = std::move(receiver);
    Load();
    Deliver();
}

void PurchaseGrantInbox::Deliver() {
    // A receiver that raises a report of its own adds it to the list this loop is walking.
    if (!receiver_ || delivering_) return;
    delivering_ = true;
    bool changed = false;
    // The index moves on only past an entry that stays, because erasing shifts the next one into
    // its place. With A waiting for its popup and B found at start, A is passed over, B is granted
    // and erased, and the loop ends with A alone.
    for (std::size_t i = 0; i < pending_.size() && receiver_;) {
        const bool popupComing = pending_[i].startedByPlayer && pending_[i].reportedThisRun;
        if (!popupComing && receiver_(pending_[i])) {
            pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
            changed = true;
        } else {
            ++i;
        }
    }
    delivering_ = false;
    // One write covers the whole loop. A kill before it leaves granted entries stored, so the
    // receiver must recognise a purchase it is offered again.
    if (changed) Store();
}

std::optional<PendingPurchase> PurchaseGrantInbox::Claim(const std::string& productId) {
    Load();
    // New entries go to the end, so the first match is the oldest. Entries read from an earlier
    // run never match, and two purchases of one product need two claims.
    auto it = std::find_if(pending_.begin(), pending_.end(), [&](const PendingPurchase& p) {
        return p.startedByPlayer && p.reportedThisRun && p.productId == productId;
    });
    if (it == pending_.end()) return std::nullopt;
    PendingPurchase claimed = std::move(*it);
    pending_.erase(it);
    Store();
    return claimed;
}

void PurchaseGrantInbox::Load() {
    if (loaded_) return;
    loaded_ = true;
    const std::string text = engine::PlayerPrefs::GetString(PrefsKey);
    if (text.empty()) return;
    auto parsed = core::ParseJson(text);
    bool broken = !parsed || !parsed.value->is_array();
    if (!broken) {
        for (const auto& entry : *parsed.value) {
            auto purchase = FromJson(entry);
            if (!purchase) {
                // The readable entries are still kept: of three with a bad second one, the first
                // and third are loaded.
                broken = true;
                continue;
            }
            pending_.push_back(std::move(*purchase));
        }
    }
    if (broken) {
        // Paid goods: the text is kept aside for support, never dropped.
        core::Log::ErrorF("PurchaseGrantInbox: the waiting purchases under {} cannot be read in full; the text is "
                          "kept under {}",
                          PrefsKey, BrokenKey);
        // The copy must come first, because Store then replaces the text under PrefsKey or deletes
        // the key.
        engine::PlayerPrefs::SetString(BrokenKey, text);
        Store();
    }
}

void PurchaseGrantInbox::Store() const {
    // An absent key reads back as empty text, which Load takes as nothing waiting.
    if (pending_.empty()) {
        engine::PlayerPrefs::DeleteKey(PrefsKey);
    } else {
        core::Json list = core::Json::array();
        for (const auto& purchase : pending_)
            list.push_back(ToJson(purchase));
        engine::PlayerPrefs::SetString(PrefsKey, core::WriteJson(list));
    }
    // Billing forgets the purchase as soon as the report returns: this must be on disk before then.
    if (!engine::PlayerPrefs::SaveNow())
        core::Log::Error("PurchaseGrantInbox: the waiting purchases could not be written to the preferences");
}

} // namespace economy
