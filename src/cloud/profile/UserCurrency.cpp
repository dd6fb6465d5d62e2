#include "cloud/profile/UserCurrency.h"

#include <cmath>

namespace cloud {

void UserCurrency::SetCurrency(double amount) {
    if (clampAtZero_ && amount < 0) amount = 0;
    const double change = std::trunc(amount) - std::trunc(amount_);
    amount_ = amount;
    if (reporter_ && change != 0) reporter_(id_, change);
    OnRealCurrencyUpdate.Invoke(amount_);
}

} // namespace cloud
