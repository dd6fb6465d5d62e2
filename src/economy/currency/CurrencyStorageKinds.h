#pragma once
// Where a currency's balance is kept.
//   UserDataCurrencyScriptable         the player profile (its balance record), with an increment of
//                                      the change to the cloud profile at every write
//   LeaderboardDataCurrencyScriptable  the same, and the change added to the league room first (cups)
//   LocalFileCurrencyScriptable        the save file only, under "currency_key_" + the id's name
// The profile kinds never store below 0, and the change they send is that of the stored value: a
// request below 0 sends the way down to 0, not the whole request, so the cloud cannot go negative
// and bring the negative balance back at the next load.
#include <memory>

#include "core/di/Inject.h"
#include "economy/currency/CurrencyScriptable.h"

namespace cloud {
class IUserController;
class UserCurrency;
} // namespace cloud
namespace foundation {
class DataService;
class SaveService;
} // namespace foundation
namespace leagues {
class ILeaderboardService;
}

namespace economy {

class UserDataCurrencyScriptable : public CurrencyScriptable {
public:
    using CurrencyScriptable::CurrencyScriptable;

    void Construct(std::shared_ptr<cloud::IUserController> userController,
                   core::Optional<framework::IKorvelFrameworkGateway> gateway);

    double Currency() const override;
    double SetInitialValue(double amount) override;

protected:
    void WriteCurrency(double value) override;
    // Stores max(value, 0) and gives the whole change of the stored value.
    std::int32_t Store(double value);

    std::shared_ptr<cloud::IUserController> userController_;

private:
    // The profile's record of this currency; null while there is no profile.
    cloud::UserCurrency* Record() const;
};

class LeaderboardDataCurrencyScriptable : public UserDataCurrencyScriptable {
public:
    using UserDataCurrencyScriptable::UserDataCurrencyScriptable;

    void Construct(std::shared_ptr<cloud::IUserController> userController,
                   std::shared_ptr<leagues::ILeaderboardService> leaderboardService,
                   core::Optional<foundation::DataService> dataService,
                   core::Optional<framework::IKorvelFrameworkGateway> gateway);

protected:
    void WriteCurrency(double value) override;

private:
    std::shared_ptr<leagues::ILeaderboardService> leaderboardService_;
    std::shared_ptr<foundation::DataService> dataService_;
};

class LocalFileCurrencyScriptable : public CurrencyScriptable {
public:
    using CurrencyScriptable::CurrencyScriptable;

    void Construct(std::shared_ptr<foundation::SaveService> saveService,
                   core::Optional<framework::IKorvelFrameworkGateway> gateway);

    double Currency() const override;
    std::string SaveKey() const;

protected:
    void WriteCurrency(double value) override;

private:
    std::shared_ptr<foundation::SaveService> saveService_;
};

// The currency object of an asset, of the kind it names (an unknown kind is logged and kept in the
// profile).
std::shared_ptr<CurrencyScriptable> MakeCurrency(const CurrencyAsset& asset);

} // namespace economy
