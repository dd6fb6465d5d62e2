#pragma once
// The definition of one chest kind: how it is shown (analytics id, skin, title, ribbon, title
// material) and its progress currency; its settings come from the game configuration at every read.
// The reward set of the next opening is drawn by the seeded generator from the player's count of
// openings as last fetched from the cloud, so openings between two fetches grant the same set.
//
// The authored settings copy is an authoring aid only: Serialize writes it as the JSON text an
// author pastes into the remote configuration; the game never reads it.
#include <memory>
#include <optional>
#include <string>

#include "core/di/IInjectable.h"
#include "foundation/config/ChestSettings.h"
#include "foundation/config/DataCreator.h"

namespace cloud {
class IUserController;
}

namespace economy {

class CurrencyScriptable;

// The chest service injects each definition: it takes its progress currency from the container.
class ChestDataBase : public foundation::DataCreator, public core::IInjectable {
public:
    std::string analyticsId;
    std::string skinName;
    // Localization entry of the title (table "UI").
    std::string chestTitle;
    std::string popupRibbon;
    std::string headerTextMaterial;

    void SetDataToFramework() override {}
    virtual std::shared_ptr<CurrencyScriptable> GetCurrency() const = 0;
    virtual foundation::ChestSettings GetChestSettings() const = 0;
    // The set the next opening grants; none (with an error in the log) when the settings have no
    // reward set, which is a configuration error: such an opening grants and records nothing.
    std::optional<foundation::Reward> GetCurrentRewards(const cloud::IUserController& userController) const;
    // Ready to open: the progress has reached the required amount.
    bool IsReady() const;

protected:
    virtual std::int32_t OpenCount(const cloud::IUserController& userController) const = 0;
};

class LevelChestData final : public ChestDataBase {
public:
    foundation::LevelChestSettings levelChestSettings;
    std::shared_ptr<CurrencyScriptable> levelChestCurrencyScriptable;

    // The level-chest currency (LevelChestID).
    void InjectFrom(core::DiContainer& container) override;
    void Serialize() override;
    std::shared_ptr<CurrencyScriptable> GetCurrency() const override { return levelChestCurrencyScriptable; }
    foundation::ChestSettings GetChestSettings() const override;

protected:
    std::int32_t OpenCount(const cloud::IUserController& userController) const override;
};

class StarChestData final : public ChestDataBase {
public:
    foundation::StarChestSettings starChestSettings;
    std::shared_ptr<CurrencyScriptable> starChestCurrencyScriptable;

    // The star-chest currency (StarChestID).
    void InjectFrom(core::DiContainer& container) override;
    void Serialize() override;
    std::shared_ptr<CurrencyScriptable> GetCurrency() const override { return starChestCurrencyScriptable; }
    foundation::ChestSettings GetChestSettings() const override;
    foundation::StarChestSettings GetStarChestSettings() const;

protected:
    std::int32_t OpenCount(const cloud::IUserController& userController) const override;
};

} // namespace economy
