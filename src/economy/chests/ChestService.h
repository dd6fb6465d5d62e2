#pragma once
// The level chest and the star chest: finds a chest definition by its kind, changes its progress
// (placement "chest_service" for additions, none for a plain set) and runs the economy of an
// opening. The definitions are authored in content/settings/KorvelSettings.json under
// "chestServiceSettings"; the service lets the container inject each of them (their progress
// currency) and only refers to them.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/di/Inject.h"
#include "core/di/Lifecycle.h"
#include "core/json/JsonReader.h"
#include "economy/chests/ChestDataBase.h"
#include "economy/currency/CurrencyScriptable.h"
#include "economy/currency/EconomyPlacements.h"

namespace core {
class DiContainer;
}

namespace economy {

class InventoryService;

struct ChestServiceSettings {
    std::vector<std::shared_ptr<ChestDataBase>> chestDataBases;
};

// A list of definitions, each {"kind": "LevelChestData" | "StarChestData", ...its fields}; an entry
// of another kind is logged and left out.
void ReadJson(const core::JsonReader& reader, ChestServiceSettings& settings);

class ChestService : public core::IInitializable {
public:
    using Settings = ChestServiceSettings;

    void Construct(core::Optional<Settings> settings, std::shared_ptr<core::DiContainer> container,
                   core::Optional<InventoryService> inventoryService,
                   core::Optional<cloud::IUserController> userController);
    void Initialize() override {}

    // The first definition of the kind, in list order, or null.
    template <typename T> std::shared_ptr<T> GetData() const {
        for (const auto& data : _chestDataBases)
            if (auto typed = std::dynamic_pointer_cast<T>(data)) return typed;
        return nullptr;
    }

    // Adds to the progress of the first chest of the kind; true also when there is none (nothing
    // changes). Never throws: a failure is logged and gives false.
    template <typename T> bool AddCurrency(int amount) {
        return ChangeProgress(GetData<T>(), [amount](CurrencyScriptable& currency) {
            currency.AddCurrency(amount, false, false, placement::ChestService);
        });
    }
    // Sets the progress, as AddCurrency adds to it.
    template <typename T> bool SetCurrency(int amount) {
        return ChangeProgress(GetData<T>(), [amount](CurrencyScriptable& currency) {
            currency.SetCurrency(amount, false, false, "");
        });
    }

    // The economy of opening the first chest of the kind: the reward set chosen, each reward granted
    // without a flight, the progress set to 0 and the opening recorded in the cloud profile. The set
    // granted, or none when nothing was opened (no such chest, or settings without a reward set:
    // then nothing is granted, the progress stays and nothing is recorded).
    template <typename T> std::optional<foundation::Reward> OpenChest() { return Open(GetData<T>()); }
    // The same for a definition the caller holds (the chest popup opens whichever chest it shows).
    std::optional<foundation::Reward> OpenChest(const std::shared_ptr<ChestDataBase>& data) { return Open(data); }

    const std::vector<std::shared_ptr<ChestDataBase>>& ChestDataBases() const { return _chestDataBases; }

private:
    bool ChangeProgress(const std::shared_ptr<ChestDataBase>& data,
                        const std::function<void(CurrencyScriptable&)>& change);
    std::optional<foundation::Reward> Open(const std::shared_ptr<ChestDataBase>& data);

    std::shared_ptr<Settings> _settings;
    std::vector<std::shared_ptr<ChestDataBase>> _chestDataBases;
    std::shared_ptr<InventoryService> inventoryService_;
    std::shared_ptr<cloud::IUserController> userController_;
};

} // namespace economy
