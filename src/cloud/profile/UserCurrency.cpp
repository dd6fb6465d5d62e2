/*
 * Clamps a changed balance at zero, stores it, then notifies listeners.
 */
#include "cloud/profile/UserCurrency.h"

namespace cloud {

void UserCurrency::SetCurrency(double amount) {
    amount_ = amount < 0 ? 0 : amount;
    OnRealCurrencyUpdate.Invoke(amount_);
}

} // namespace cloud
