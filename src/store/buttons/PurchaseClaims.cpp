/*
 * Remembers recent transaction ids in a first-in, first-out queue, so that of several buttons
 * hearing one purchase only the first to call Claim gets true.
 */
#include "store/buttons/PurchaseClaims.h"

#include <algorithm>

namespace store {

bool PurchaseClaims::Claim(const framework::billing::PurchaseData& data) {
    const std::string transaction = TransactionOf(data);
    if (transaction.empty()) return true;
    if (std::find(claimed_.begin(), claimed_.end(), transaction) != claimed_.end()) return false;
    claimed_.push_back(transaction);
    // With 64 ids held, a 65th drops the oldest, which keeps the search above short.
    if (claimed_.size() > TransactionsKept) claimed_.pop_front();
    return true;
}

std::string PurchaseClaims::TransactionOf(const framework::billing::PurchaseData& data) {
    return !data.purchaseId.empty() ? data.purchaseId : data.storePurchaseId;
}

std::string PurchaseClaims::ProductOf(const framework::billing::PurchaseData& data) {
    return data.Product ? data.Product->GetId() : data.name;
}

} // namespace store
