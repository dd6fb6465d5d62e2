#pragma once
// The profile's balance of one currency (gems, hints, cups, the piggy bank, the four boosters and the
// two chests). The amount lives here, not in the profile's document fields. The game changes it only
// through the economy's currency objects, which store through SetCurrency and send the cloud
// increments themselves; a stored change raises OnRealCurrencyUpdate, on which the profile rewrites
// the guest copy.
#include "core/events/Event.h"
#include "foundation/config/CurrencyID.h"

namespace cloud {

class UserCurrency {
public:
    explicit UserCurrency(foundation::CurrencyID id) : id_(id) {}

    foundation::CurrencyID CurrencyID() const { return id_; }
    double Currency() const { return amount_; }
    // The amount as read from a profile, taken as it is: no event.
    double SetInitialValue(double amount) {
        amount_ = amount;
        return amount_;
    }
    // A stored change: never below 0.
    void SetCurrency(double amount);

    core::Event<double> OnRealCurrencyUpdate;

private:
    foundation::CurrencyID id_;
    double amount_ = 0;
};

} // namespace cloud
