#pragma once
// One player currency held by the profile (gems, hints, cups, the piggy bank, the four boosters and
// the two chests). The amount lives here, not in the profile's document fields; a real change raises
// OnRealCurrencyUpdate (the profile rewrites the guest copy) and reports the signed whole-number
// change to whoever keeps the cloud copy.
#include <functional>

#include "core/events/Event.h"
#include "foundation/config/CurrencyID.h"

namespace cloud {

class UserCurrency {
public:
    using ChangeReporter = std::function<void(foundation::CurrencyID, double change)>;

    // `clampAtZero`: a player-data currency never goes below 0 (the cups are a league score).
    explicit UserCurrency(foundation::CurrencyID id, bool clampAtZero = true)
        : id_(id), clampAtZero_(clampAtZero) {}

    foundation::CurrencyID CurrencyID() const { return id_; }
    double Currency() const { return amount_; }
    // The amount as read from a profile: no event, no cloud write.
    double SetInitialValue(double amount) {
        amount_ = amount;
        return amount_;
    }
    // A real change of the amount.
    void SetCurrency(double amount);
    void AddCurrency(double change) { SetCurrency(amount_ + change); }

    core::Event<double> OnRealCurrencyUpdate;
    void SetChangeReporter(ChangeReporter reporter) { reporter_ = std::move(reporter); }

private:
    foundation::CurrencyID id_;
    bool clampAtZero_;
    double amount_ = 0;
    ChangeReporter reporter_;
};

} // namespace cloud
