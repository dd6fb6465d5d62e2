#pragma once
// Which purchase button a billing outcome belongs to. Billing raises every outcome to every listener,
// so the buttons that listen share this record: the button whose BuyProduct call is running owns what
// billing answers inside that call (an unknown product, or a second purchase refused while one runs),
// and a transaction that one button has acted on is never acted on again by any button.
#include <cstddef>
#include <deque>
#include <string>

#include "billing/PurchaseData.h"

namespace store {

class PurchaseClaims {
public:
    static constexpr std::size_t TransactionsKept = 64;

    // The button (any identity) that is inside its BuyProduct call; null outside every call.
    const void* Buying() const { return buying_; }
    void SetBuying(const void* button) { buying_ = button; }

    // True the first time a transaction is claimed, false for one claimed before. An outcome that
    // carries no transaction id cannot be told apart from another: it is always new.
    bool Claim(const framework::billing::PurchaseData& data);

    // The purchase id, else the store's; empty when billing gave neither.
    static std::string TransactionOf(const framework::billing::PurchaseData& data);
    // The product the outcome is about: its product's id, else the name billing gave it.
    static std::string ProductOf(const framework::billing::PurchaseData& data);

private:
    const void* buying_ = nullptr;
    std::deque<std::string> claimed_;
};

} // namespace store
