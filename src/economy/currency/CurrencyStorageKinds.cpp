/*
 * Implements the storage hooks that the base class calls during a Set or Add. The profile kinds
 * write the local value through Store and send the whole change it returns to the services without
 * waiting; the file kind reads and writes the save service directly and keeps no cache. Services
 * arrive through Construct, and the code tolerates their absence, so an object that was not
 * injected can still be created and queried.
 */
#include "economy/currency/CurrencyStorageKinds.h"

#include <cmath>
#include <limits>

#include "cloud/IUserController.h"
#include "cloud/User.h"
#include "core/log/Log.h"
#include "foundation/data/DataService.h"
#include "foundation/save/SaveService.h"
#include "leagues/ILeaderboardService.h"

namespace economy {
namespace {

std::int32_t WholeChange(double change) {
    const double t = std::trunc(change);
    // Written as a negated "less than" so that NaN also takes this branch instead of reaching the
    // cast, where it would be undefined.
    if (!(t < static_cast<double>(std::numeric_limits<std::int32_t>::max())))
        return std::numeric_limits<std::int32_t>::max();
    if (t <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(t);
}

} // namespace

// ---- the player profile

void UserDataCurrencyScriptable::Construct(std::shared_ptr<cloud::IUserController> userController,
                                           core::Optional<framework::IKorvelFrameworkGateway> gateway) {
    userController_ = std::move(userController);
    SetGateway(gateway.Ptr());
}

cloud::UserCurrency* UserDataCurrencyScriptable::Record() const {
    // Looked up afresh at each use, so a profile that loads or changes later is picked up. The
    // returned pointer doesn't own the record; callers use it at once and don't keep it.
    auto user = userController_ ? userController_->User() : nullptr;
    if (!user) return nullptr;
    auto record = user->CurrencyOf(CurrencyID);
    return record.get();
}

double UserDataCurrencyScriptable::Currency() const {
    // The record wins over the cache, which answers only while there is no profile or the profile
    // has no record of this currency.
    if (auto* record = Record()) return record->Currency();
    return currency;
}

double UserDataCurrencyScriptable::SetInitialValue(double amount) {
    currency = amount;
    if (auto* record = Record()) record->SetInitialValue(amount);
    return amount;
}

std::int32_t UserDataCurrencyScriptable::Store(double value) {
    // Must be read before the record is changed, or the difference would be 0. From a balance of
    // 30, a request of -20 stores 0 and returns -30.
    const double previous = Currency();
    const double stored = value < 0 ? 0 : value;
    currency = stored;
    // The profile's record raises its own change, on which a guest's copy is saved.
    if (auto* record = Record()) record->SetCurrency(stored);
    return WholeChange(stored - previous);
}

void UserDataCurrencyScriptable::WriteCurrency(double value) {
    // The local value is updated before the cloud call starts, so Currency() gives the new balance
    // at once, whatever becomes of the call.
    const std::int32_t change = Store(value);
    if (userController_) userController_->ModifyCurrency(CurrencyID, change).Forget();
}

// ---- the profile and the league room

void LeaderboardDataCurrencyScriptable::Construct(std::shared_ptr<cloud::IUserController> userController,
                                                  std::shared_ptr<leagues::ILeaderboardService> leaderboardService,
                                                  core::Optional<foundation::DataService> dataService,
                                                  core::Optional<framework::IKorvelFrameworkGateway> gateway) {
    // The base takes the user controller and the gateway; Store, Record and the analytics report
    // depend on them.
    UserDataCurrencyScriptable::Construct(std::move(userController), std::move(gateway));
    leaderboardService_ = std::move(leaderboardService);
    dataService_ = dataService.Ptr();
}

void LeaderboardDataCurrencyScriptable::WriteCurrency(double value) {
    // Calls Store directly instead of the base WriteCurrency: a second Store would find the value
    // already in place and send a change of 0 to the profile.
    const std::int32_t score = Store(value);
    // The room first, then the profile; neither is awaited.
    if (leaderboardService_) leaderboardService_->AddScore(score).Forget();
    if (userController_) userController_->ModifyCurrency(CurrencyID, score).Forget();
}

// ---- the save file

void LocalFileCurrencyScriptable::Construct(std::shared_ptr<foundation::SaveService> saveService,
                                            core::Optional<framework::IKorvelFrameworkGateway> gateway) {
    saveService_ = std::move(saveService);
    SetGateway(gateway.Ptr());
}

std::string LocalFileCurrencyScriptable::SaveKey() const {
    // Saved balances are found by this text, so a changed prefix or id name makes an existing
    // balance read as 0.
    return std::string("currency_key_") + foundation::ToString(CurrencyID);
}

double LocalFileCurrencyScriptable::Currency() const {
    return saveService_ ? saveService_->Get<double>(SaveKey(), 0.0) : 0.0;
}

void LocalFileCurrencyScriptable::WriteCurrency(double value) {
    // Negative requests are stored as 0 here too. Without a save service the write is dropped and
    // Currency() reads 0.
    if (saveService_) saveService_->Set<double>(SaveKey(), value < 0 ? 0 : value);
}

std::shared_ptr<CurrencyScriptable> MakeCurrency(const CurrencyAsset& asset) {
    // The match is on the exact text, so an empty kind counts as unknown too. The returned object
    // has no services yet; the caller must inject it before its writes can reach the cloud or the
    // save file.
    if (asset.kind == "LeaderboardDataCurrencyScriptable")
        return std::make_shared<LeaderboardDataCurrencyScriptable>(asset);
    if (asset.kind == "LocalFileCurrencyScriptable") return std::make_shared<LocalFileCurrencyScriptable>(asset);
    if (asset.kind != "UserDataCurrencyScriptable")
        core::Log::ErrorF("Currency {}: the storage kind '{}' is unknown; it is kept in the player profile",
                          asset.name, asset.kind);
    return std::make_shared<UserDataCurrencyScriptable>(asset);
}

} // namespace economy
