/*
 * Builds the chest definitions from JSON, wires them up, and carries out progress changes and
 * openings on them. ReadJson fills the settings, Construct takes over their list and injects each
 * definition, and the header's templates then pass a definition found by type to ChangeProgress or
 * Open. Construct has to run first, since Open gives nothing without a user controller.
 * Definitions are held by shared pointer, so the settings and the service work on the same
 * objects.
 */
#include "economy/chests/ChestService.h"

#include <exception>
#include <stdexcept>

#include "cloud/IUserController.h"
#include "core/di/DiContainer.h"
#include "core/log/Log.h"
#include "economy/inventory/InventoryService.h"

namespace economy {
namespace {

void ReadDefinition(const core::JsonReader& reader, ChestDataBase& data) {
    reader.Read("analyticsId", data.analyticsId);
    reader.Read("skinName", data.skinName);
    reader.Read("chestTitle", data.chestTitle);
    reader.Read("popupRibbon", data.popupRibbon);
    reader.Read("headerTextMaterial", data.headerTextMaterial);
}

} // namespace

void ReadJson(const core::JsonReader& reader, ChestServiceSettings& settings) {
    if (!reader.Has("chestDataBases")) return;
    const auto& list = reader.json()["chestDataBases"];
    if (!list.is_array()) {
        core::Log::ErrorF("{}.chestDataBases is not a list; no chest is defined", reader.context());
        return;
    }
    // Cleared only once the value is known to be a list, so a missing key or a value of another
    // type leaves the existing definitions in place.
    settings.chestDataBases.clear();
    for (const auto& entry : list) {
        // Each type is checked before the conversion, which would throw on a non-string. An entry
        // that is not an object or has no text kind gets an empty kind and falls through to the
        // logged branch below.
        const std::string kind = entry.is_object() && entry.contains("kind") && entry["kind"].is_string()
                                     ? entry["kind"].get<std::string>()
                                     : std::string();
        core::JsonReader fields(entry, reader.context() + ".chestDataBases");
        if (kind == "LevelChestData") {
            auto data = std::make_shared<LevelChestData>();
            ReadDefinition(fields, *data);
            fields.Read("levelChestSettings", data->levelChestSettings);
            settings.chestDataBases.push_back(data);
        } else if (kind == "StarChestData") {
            auto data = std::make_shared<StarChestData>();
            ReadDefinition(fields, *data);
            fields.Read("starChestSettings", data->starChestSettings);
            settings.chestDataBases.push_back(data);
        } else {
            core::Log::ErrorF("{}.chestDataBases: an entry of kind '{}' is no chest and is left out",
                              reader.context(), kind);
        }
    }
}

void ChestService::Construct(core::Optional<Settings> settings, std::shared_ptr<core::DiContainer> container,
                             core::Optional<InventoryService> inventoryService,
                             core::Optional<cloud::IUserController> userController) {
    _settings = settings ? settings.Ptr() : std::make_shared<Settings>();
    _chestDataBases = _settings->chestDataBases;
    inventoryService_ = inventoryService.Ptr();
    userController_ = userController.Ptr();
    // Without a container the definitions receive no currency here, and a definition without one
    // is never ready and refuses progress changes.
    if (!container) return;
    for (const auto& data : _chestDataBases)
        if (data) data->InjectFrom(*container);
}

bool ChestService::ChangeProgress(const std::shared_ptr<ChestDataBase>& data,
                                  const std::function<void(CurrencyScriptable&)>& change) {
    if (!data) return true;
    try {
        auto currency = data->GetCurrency();
        // Thrown so that a missing currency shares the log line and the false result with a
        // failure raised inside change.
        if (!currency) throw std::runtime_error("the chest '" + data->analyticsId + "' has no progress currency");
        change(*currency);
        return true;
    } catch (const std::exception& e) {
        core::Log::ErrorF("ChestService: the chest progress could not be changed: {}", e.what());
        return false;
    }
}

// Does not test IsReady, so the caller decides when a chest may be opened.
std::optional<foundation::Reward> ChestService::Open(const std::shared_ptr<ChestDataBase>& data) {
    if (!data || !userController_) return std::nullopt;
    // The set is drawn before the opening is reported below, because the draw is seeded by the
    // user's opening count.
    auto rewards = data->GetCurrentRewards(*userController_);
    if (!rewards) return std::nullopt;
    for (const auto& reward : rewards->rewardDatas)
        if (inventoryService_) inventoryService_->GiveRewardSilent(reward);
    auto currency = data->GetCurrency();
    if (currency) {
        currency->SetCurrency(0, false, false, "");
        // The cloud call is started but not awaited, so the rewards are returned without knowing
        // whether it succeeded.
        userController_->OnChestOpen(currency->CurrencyID).Forget();
    }
    return rewards;
}

} // namespace economy
