/*
 * Works out what a chest grants next and whether it is ready from three sources: settings in the
 * framework configuration, the opening count on the cloud user, and a progress currency taken from
 * the container. The shared logic sits in the base class and reaches each kind's values through
 * the virtual GetChestSettings, OpenCount and GetCurrency. InjectFrom supplies the currency, and
 * IsReady is false while there is none.
 */
#include "economy/chests/ChestDataBase.h"

#include "cloud/IUserController.h"
#include "cloud/User.h"
#include "core/di/DiContainer.h"
#include "core/log/Log.h"
#include "economy/currency/CurrencyScriptable.h"
#include "foundation/config/JsonText.h"
#include "foundation/locator/KorvelFrameworkWrapper.h"
#include "foundation/utils/SeededRandom.h"

namespace economy {
namespace {

// Null when the framework has no configs, which the settings getters turn into default settings.
// The pointer does not own the data, so callers read from it at once and do not keep it.
const foundation::StandardSetupConfigData* Configuration() {
    auto configs = foundation::KorvelFrameworkWrapper::Configs();
    return configs ? configs->Data().get() : nullptr;
}

} // namespace

std::optional<foundation::Reward> ChestDataBase::GetCurrentRewards(const cloud::IUserController& userController) const {
    const auto settings = GetChestSettings();
    const auto count = static_cast<std::int32_t>(settings.chestRewards.size());
    if (count == 0) {
        core::Log::ErrorF("The chest '{}' has no reward set in its settings: nothing is granted", analyticsId);
        return std::nullopt;
    }
    // The generator is rebuilt from the opening count on each call, so repeated calls agree while
    // the count and the list of sets stay the same. Changing the number of sets can change which
    // one a given count picks.
    foundation::SeededRandom random(OpenCount(userController));
    return settings.chestRewards[static_cast<std::size_t>(random.NextInt(0, count))];
}

// Progress equal to the requirement is enough: with 20 required, 19 is not ready and 20 is.
bool ChestDataBase::IsReady() const {
    auto currency = GetCurrency();
    return currency && currency->Currency() >= static_cast<double>(GetChestSettings().requiredAmount);
}

// ---- the level chest

void LevelChestData::InjectFrom(core::DiContainer& container) {
    levelChestCurrencyScriptable = container.TryResolve<CurrencyScriptable>(foundation::CurrencyID::LevelChestID);
}

void LevelChestData::Serialize() {
    jsonShowCase = core::WriteJson(ToJson(levelChestSettings));
}

foundation::ChestSettings LevelChestData::GetChestSettings() const {
    const auto* data = Configuration();
    return data ? data->LevelChestSettings() : foundation::LevelChestSettings{};
}

// With no user the count is 0, so the draw is seeded as for a player who has opened no chest.
std::int32_t LevelChestData::OpenCount(const cloud::IUserController& userController) const {
    auto user = userController.User();
    return user ? user->LevelChestOpenCount() : 0;
}

// ---- the star chest

void StarChestData::InjectFrom(core::DiContainer& container) {
    starChestCurrencyScriptable = container.TryResolve<CurrencyScriptable>(foundation::CurrencyID::StarChestID);
}

void StarChestData::Serialize() {
    jsonShowCase = core::WriteJson(ToJson(starChestSettings));
}

// Hands out only the common ChestSettings part; code that needs the star chest's own settings type
// calls GetStarChestSettings.
foundation::ChestSettings StarChestData::GetChestSettings() const {
    return GetStarChestSettings();
}

foundation::StarChestSettings StarChestData::GetStarChestSettings() const {
    const auto* data = Configuration();
    return data ? data->StarChestSettings() : foundation::StarChestSettings{};
}

std::int32_t StarChestData::OpenCount(const cloud::IUserController& userController) const {
    auto user = userController.User();
    return user ? user->StarChestOpenCount() : 0;
}

} // namespace economy
