/*
 * Gives scenario scripts commands that add currency and open the purchase, avatar and store
 * popups. Each command checks its arguments first, then finds the service it needs in the main
 * scene's container, and answers with an empty text on success or a message that says what failed.
 * The purchase popup is fed a made-up product, so it can be shown without a purchase.
 */
#include "app/EconomyScenarioHooks.h"

#include <charconv>
#include <map>
#include <memory>

#include "app/GameScenes.h"
#include "billing/IBillingProduct.h"
#include "core/di/DiContainer.h"
#include "economy/avatars/AvatarPopup.h"
#include "economy/currency/CurrencyScriptable.h"
#include "economy/currency/EconomyPlacements.h"
#include "economy/inventory/PurchasePopup.h"
#include "engine/scenario/EngineScenarioHost.h"
#include "foundation/root/SceneContext.h"
#include "store/popup/StorePopup.h"
#include "ui/popups/PopupService.h"

namespace app {
namespace {

using foundation::CurrencyID;

std::shared_ptr<core::DiContainer> MainContainer() {
    // Can be null, for example when the main scene is not loaded; the callers test it before
    // resolving from it.
    return foundation::SceneContainers::ForSceneName(kMainSceneName);
}

std::optional<CurrencyID> CurrencyNamed(const std::string& name) {
    // Walks the enum values from 0 up to and including SkipID, so a currency numbered above SkipID
    // would not be found. The name must match exactly, including its case.
    for (int i = 0; i <= static_cast<int>(CurrencyID::SkipID); ++i)
        if (name == foundation::ToString(static_cast<CurrencyID>(i))) return static_cast<CurrencyID>(i);
    return std::nullopt;
}

std::optional<std::uint32_t> Count(const std::string& text) {
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be an unsigned 32-bit number: "250" is taken, while "-1", "3x", an empty
    // text and "4294967296" are refused.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A product of the store as a purchase hands it over, made of the given items.
class HookProduct final : public framework::billing::IBillingProduct {
public:
    explicit HookProduct(framework::billing::ProductItems items) : items_(std::move(items)) {}
    Time StartTime() const override { return {}; }
    void SetStartTime(Time) override {}
    Time EndTime() const override { return {}; }
    void SetEndTime(Time) override {}
    framework::billing::KorvelProductType GetProductType() const override {
        return framework::billing::KorvelProductType::Consumable;
    }
    std::string GetId() const override { return "scenario-product"; }
    std::string GetName() const override { return GetId(); }
    float GetPrice() const override { return 0; }
    std::string GetPriceString() const override { return {}; }
    float GetReferencePrice() const override { return 0; }
    std::string GetLocalizedProductPriceString() const override { return {}; }
    // Points into this object, so the items are valid only as long as the product lives.
    const framework::billing::ProductItems* GetItems() const override { return &items_; }
    const framework::billing::ProductProperties* GetProperties() const override { return nullptr; }
    // Presence decides, not the count: an item "RemovesAds" with count 0 still gives true.
    bool IsRemovesAds() const override { return items_.count("RemovesAds") > 0; }

private:
    framework::billing::ProductItems items_;
};

std::string Grant(const std::vector<std::string>& args) {
    if (args.size() != 2) return "grant takes a currency and an amount";
    const auto id = CurrencyNamed(args[0]);
    const auto amount = Count(args[1]);
    if (!id) return "no currency '" + args[0] + "'";
    if (!amount) return "'" + args[1] + "' is not a whole number";
    auto main = MainContainer();
    // One currency class serves several currencies, so the id picks which of them is resolved.
    auto currency = main ? main->TryResolve<economy::CurrencyScriptable>(*id) : nullptr;
    if (!currency) return "the main scene has no currency " + args[0];
    // Reported under the SrOptions placement, which sets these grants apart from others by their
    // source.
    currency->AddCurrency(static_cast<double>(*amount), engine::Vector2{0, 0}, {}, {}, 0, false,
                          economy::placement::SrOptions);
    return {};
}

std::string ShowPurchasePopup(const std::vector<std::string>& args) {
    // At least one pair is needed: "Gems 100 Hint 2" makes two items, while "Gems 100 Hint" is
    // refused.
    if (args.empty() || args.size() % 2 != 0) return "show-purchase-popup takes pairs of an item and a count";
    framework::billing::ProductItems items;
    for (std::size_t i = 0; i < args.size(); i += 2) {
        const auto count = Count(args[i + 1]);
        if (!count) return "'" + args[i + 1] + "' is not a whole number";
        // A repeated item keeps its last count: "Hint 2 Hint 5" gives 5, not 7.
        items[args[i]] = *count;
    }
    auto main = MainContainer();
    auto popups = main ? main->TryResolve<ui::PopupService>() : nullptr;
    if (!popups) return "the main scene has no popup service";
    auto showcase = std::make_shared<economy::IAPShowCaseData>();
    showcase->product = std::make_shared<HookProduct>(std::move(items));
    showcase->iconType = "bundle";
    auto create = popups->Create<economy::PurchasePopup>();
    // The result is read only if creation finished at once; a popup still being made counts as a
    // failure, because a hook has to answer immediately.
    auto* popup = create.IsCompleted() ? create.Result() : nullptr;
    if (!popup) return "no purchase popup could be made";
    // The data goes in before Appear, so the popup has its product when it comes up.
    popup->SetIAPShowCaseData(showcase);
    popup->Appear();
    return {};
}

std::string ShowAvatarPopup(const std::vector<std::string>& args) {
    if (!args.empty()) return "show-avatar-popup takes no arguments";
    auto main = MainContainer();
    auto popups = main ? main->TryResolve<ui::PopupService>() : nullptr;
    if (!popups) return "the main scene has no popup service";
    // The task is not awaited, so an empty answer means that the popup was asked for, not that it
    // is already on screen.
    popups->Show<economy::AvatarPopup>().Forget();
    return {};
}

// The store popup, as a booster or hint key opens it when the player lacks one.
std::string ShowStorePopup(const std::vector<std::string>& args) {
    if (!args.empty()) return "show-store-popup takes no arguments";
    auto main = MainContainer();
    auto popups = main ? main->TryResolve<ui::PopupService>() : nullptr;
    if (!popups) return "the main scene has no popup service";
    // Let go in the same way as the avatar popup: a later failure does not reach the script.
    popups->Show<store::StorePopup>().Forget();
    return {};
}

} // namespace

void AddEconomyScenarioHooks(engine::scenario::EngineScenarioHost& host) {
    // The names are the commands as scripts write them; changing one breaks the scripts that use
    // it.
    host.AddHook("grant", Grant);
    host.AddHook("show-purchase-popup", ShowPurchasePopup);
    host.AddHook("show-avatar-popup", ShowAvatarPopup);
    host.AddHook("show-store-popup", ShowStorePopup);
}

} // namespace app
