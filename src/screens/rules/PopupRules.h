#pragma once
// The nine rules that offer a popup by themselves: the season result, the sign-in invitation, the
// bundle, remove-ads and piggy-bank offers, the nickname invitation and the daily and chest
// tutorials. Each decides from the player's state, its configured interval (every N tries) and
// whether it was shown this session; the popup service ranks, picks and shows them.
#include <memory>
#include <string>
#include <vector>

#include "core/di/Inject.h"
#include "ui/popups/PopupConditionBase.h"
#include "ui/popups/PopupTemplate.h"

namespace cloud {
class IAuthenticationService;
class ITimeController;
class IUserController;
} // namespace cloud
namespace economy {
class CurrencyScriptable;
struct IAPShowCaseData;
} // namespace economy
namespace foundation {
class DataService;
class ServerTime;
class StandardSetupConfigs;
class StandardSetupConfigData;
} // namespace foundation
namespace framework::billing {
class IBillingProvider;
}
namespace leagues {
class ILeaderboardService;
}
namespace ui {
class PopupService;
}

namespace screens {

// "Every N tries": the try count modulo N is 0 (N = 0 only while the count is 0; N = -1 always).
bool EveryNTries(std::int32_t tryCount, std::int32_t n);

// What the rules share: the configuration, the player data and the popup service, and the popup's
// template: the popup service's own for the type when it has one, else the one the running world
// registered as "Popups/" + the popup's name (the popups of other screens come that way, by name).
class PopupRule : public ui::PopupConditionBase {
public:
    void Construct(core::Optional<foundation::StandardSetupConfigs> configs,
                   core::Optional<foundation::DataService> dataService, core::Optional<ui::PopupService> popupService);
    const ui::PopupTemplate* GetPrefab() const override;
    // A rule whose popup nobody can make (its screen is not in this game yet) never qualifies.
    core::Task<bool> GetCondition() final;
    core::Task<bool> GetConditionDelayed() final;
    // The rule's own tests.
    virtual core::Task<bool> Holds() = 0;
    virtual core::Task<bool> HoldsDelayed() { return PopupConditionBase::GetConditionDelayed(); }
    // The name of the popup the rule offers.
    virtual std::string PopupName() const = 0;
    // Once per session: not shown since the app started.
    bool NotShownInSession() const { return TotalRealCountInSession() < 1; }
    bool EveryTries(std::int32_t n) const { return EveryNTries(TotalTryCountInGame(), n); }

protected:
    void InjectCondition(core::DiContainer& container) override;
    virtual void InjectRule(core::DiContainer& container) { (void)container; }
    std::shared_ptr<const foundation::StandardSetupConfigData> Config() const;
    // The player's current level index; 0 without a profile.
    std::int32_t Level() const;

    // Weak, as every collaborator of a rule: the popup service keeps the rules for the app's life,
    // and a rule must not keep the services alive past their container.
    std::weak_ptr<foundation::StandardSetupConfigs> configs_;
    std::weak_ptr<foundation::DataService> dataService_;
    std::weak_ptr<ui::PopupService> popupService_;
    std::weak_ptr<cloud::IUserController> userController_;

private:
    mutable ui::PopupTemplate registered_;
};

class SeasonEndedCondition final : public PopupRule {
public:
    std::string ConditionId() const override { return "SeasonEndedCondition"; }
    std::string PopupName() const override { return "SeasonEndedPopup"; }
    core::Task<bool> Holds() override;
};

class UserLoginCondition final : public PopupRule {
public:
    std::string ConditionId() const override { return "UserLoginCondition"; }
    std::string PopupName() const override { return "LoginPopup"; }
    core::Task<bool> Holds() override;
    void Construct(core::Optional<cloud::IAuthenticationService> authentication) { auth_ = authentication.Ptr(); }

protected:
    void InjectRule(core::DiContainer& container) override;

private:
    std::weak_ptr<cloud::IAuthenticationService> auth_;
};

// The purchase offers: false while billing is not ready.
class OfferRule : public PopupRule {
public:
    OfferRule() { SetConditionTag(ui::PopupConditionTag::InAppPurchase); }
    void Construct(core::Optional<framework::billing::IBillingProvider> billing) { billing_ = billing.Ptr(); }

protected:
    void InjectRule(core::DiContainer& container) override;
    bool BillingReady() const;
    std::weak_ptr<framework::billing::IBillingProvider> billing_;
};

class BundleCondition final : public OfferRule {
public:
    static constexpr const char* BundlePopupTypeKey = "type";

    // Templates of bundle popups, by identifier (the product's "template" property).
    std::vector<ui::PopupTemplate> bundlePopups;
    std::shared_ptr<economy::IAPShowCaseData> tempShowCaseData;

    std::string ConditionId() const override { return "BundleCondition"; }
    std::string PopupName() const override { return "BundlePopup"; }
    // The unbought offers, at most one per configured entry, in the configuration's order.
    std::vector<std::shared_ptr<economy::IAPShowCaseData>> GetProducts() const;
    core::Task<bool> Holds() override;
    core::Task<bool> HoldsDelayed() override;
    const ui::PopupTemplate* GetPrefab() const override;
    void Init(ui::BasePopup& popup) override;

private:
    mutable std::shared_ptr<economy::IAPShowCaseData> chosen_;
};

class RemoveAdsCondition final : public OfferRule {
public:
    std::string ConditionId() const override { return "RemoveAdsCondition"; }
    std::string PopupName() const override { return "RemoveAdsPopup"; }
    core::Task<bool> Holds() override;
    core::Task<bool> HoldsDelayed() override;
};

class PiggyBankCondition final : public OfferRule {
public:
    std::string ConditionId() const override { return "PiggyBankCondition"; }
    std::string PopupName() const override { return "PiggyBankPopup"; }
    core::Task<bool> Holds() override;
    core::Task<bool> HoldsDelayed() override;

private:
    // Unlocked and holding enough to buy (or full); false without piggy-bank settings.
    bool Filled() const;
};

class PlayerNameCondition final : public PopupRule {
public:
    std::string ConditionId() const override { return "PlayerNameCondition"; }
    std::string PopupName() const override { return "PlayerDetailsPopup"; }
    core::Task<bool> Holds() override;
    void Construct(core::Optional<leagues::ILeaderboardService> leaderboard) { leaderboard_ = leaderboard.Ptr(); }

protected:
    void InjectRule(core::DiContainer& container) override;

private:
    std::weak_ptr<leagues::ILeaderboardService> leaderboard_;
};

class DailyGameplayTutorialCondition final : public PopupRule {
public:
    static constexpr const char* ShownKey = "DailyTutorialShown";
    static constexpr double kServerTimeLimit = 0.5;

    DailyGameplayTutorialCondition() {
        SetIsForced(true);
        SetCanTakeAction(true);
    }
    std::string ConditionId() const override { return "DailyGameplayTutorialCondition"; }
    std::string PopupName() const override { return "DailyPlayPopup"; }
    core::Task<bool> Holds() override;
    void Construct(core::Optional<cloud::ITimeController> timeController) { timeController_ = timeController.Ptr(); }
    // Today (the player's date) is won in the profile's daily progress; none when the server time
    // did not come within the limit.
    core::Task<std::optional<bool>> IsCurrentDayPlayed();

    std::shared_ptr<foundation::ServerTime> serverTime;

protected:
    void InjectRule(core::DiContainer& container) override;

private:
    std::weak_ptr<cloud::ITimeController> timeController_;
};

class StarChestTutorialCondition final : public PopupRule {
public:
    StarChestTutorialCondition() { SetIsForced(true); }
    std::string ConditionId() const override { return "StarChestTutorialCondition"; }
    std::string PopupName() const override { return "StarChestTutorialPopup"; }
    core::Task<bool> Holds() override;
};

class LevelChestTutorialCondition final : public PopupRule {
public:
    LevelChestTutorialCondition() { SetIsForced(true); }
    std::string ConditionId() const override { return "LevelChestTutorialCondition"; }
    std::string PopupName() const override { return "LevelChestTutorialPopup"; }
    core::Task<bool> Holds() override;
};

// The rules in their settings order (which breaks ties in the sequence's ranking).
std::vector<std::shared_ptr<ui::PopupConditionBase>> DefaultPopupConditions();

} // namespace screens
