/*
 * Fakes and a fixture for driving the store's buttons and popups without a real shop. A button
 * built by MakeButton gets its product from the fake catalog; a purchase call ends in
 * CatalogBilling::BuyProduct, which only records it. The test then decides the outcome, either
 * inside the call through answerInCall or later through Succeed and Fail, which invoke the
 * billing's complete and failure events. The ready flag gates the calls a client makes, but not
 * the test's own lookups and reports.
 */
#pragma once
// The economy rig with what the store's screens add: a billing that records purchase calls and can
// answer inside them, priced products, the popup service (loading cover and purchase popup), the data
// service, the signal bus with the store's signals, and the purchase claims the buttons share.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/signals/SignalBus.h"
#include "economy/EconomyRig.h"
#include "economy/EconomySignals.h"
#include "economy/inventory/PurchasePopup.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/widgets/Button.h"
#include "foundation/data/DataService.h"
#include "foundation/root/ContextService.h"
#include "store/buttons/PurchaseClaims.h"
#include "ui/popups/CoverPopups.h"
#include "ui/popups/GamePopupTemplates.h"
#include "ui/popups/PopupService.h"

namespace storetest {

// A priced product with items and properties.
class PricedProduct : public economytest::ItemsProduct {
public:
    // The defaults make a product without properties at 0.99 USD. The price text and the amount
    // are separate arguments and nothing derives one from the other, so a test that changes one
    // must change both.
    PricedProduct(std::string id, framework::billing::ProductItems items, framework::billing::ProductProperties properties = {},
                  std::string price = "$0.99", float amount = 0.99f, std::string currency = "USD")
        : ItemsProduct(std::move(items), std::move(id)), properties_(std::move(properties)), price_(std::move(price)),
          amount_(amount), currency_(std::move(currency)) {}
    float GetPrice() const override { return amount_; }
    std::string GetLocalizedProductPriceString() const override { return price_; }
    // Points at a member, so it is never null but is valid only as long as the product lives.
    // GetProductsByProperty dereferences it without a check.
    const framework::billing::ProductProperties* GetProperties() const override { return &properties_; }
    // The presence of the property key is enough, whatever its value; otherwise the items decide,
    // through the base class.
    bool IsRemovesAds() const override {
        return ItemsProduct::IsRemovesAds() || properties_.count("RemovesAds") > 0;
    }
    const std::string& Currency() const { return currency_; }

private:
    framework::billing::ProductProperties properties_;
    std::string price_;
    float amount_;
    std::string currency_;
};

// Billing with a catalog: records each purchase call, and answers inside it when `answerInCall` says so.
class CatalogBilling : public economytest::FakeBilling {
public:
    std::vector<std::shared_ptr<PricedProduct>> catalog;
    std::vector<std::string> bought;
    // Run inside BuyProduct (after the call is recorded), for refusals and instant answers.
    std::function<void(const std::string&)> answerInCall;
    int restores = 0;
    // Held until the test calls it, so a restore stays pending for as long as the test wants. A
    // second restore replaces the first callback.
    std::function<void(bool)> restoreDone;

    void BuyProduct(const std::string& productId, const Properties&, bool) override {
        // A call made while billing is not ready leaves no entry in bought and gets no answer.
        if (!ready) return;
        // Recorded before the answer runs, so a callback that looks at bought, or buys again,
        // already sees this purchase.
        bought.push_back(productId);
        if (answerInCall) answerInCall(productId);
    }
    void RestorePurchases(std::function<void(bool)> onCompleted) override {
        if (!ready) return;
        ++restores;
        restoreDone = std::move(onCompleted);
    }
    // Ignores ready, so MakeButton, Succeed and Fail can look a product up even while the billing
    // reports itself as not ready. An unknown id gives null.
    std::shared_ptr<PricedProduct> Find(const std::string& id) const {
        for (const auto& product : catalog)
            if (product->GetId() == id) return product;
        return nullptr;
    }
    ProductPtr GetProduct(const std::string& id) override { return ready ? Find(id) : nullptr; }
    framework::billing::ProductList GetAllProducts() override {
        if (!ready) return {};
        return {catalog.begin(), catalog.end()};
    }
    // Both key and value must match exactly. With the rig's catalog, "type" and "Gems" give
    // gems_small and gems_medium in catalog order.
    framework::billing::ProductList GetProductsByProperty(const std::string& property, const std::string& value) override {
        framework::billing::ProductList out;
        if (!ready) return out;
        for (const auto& product : catalog)
            if (auto it = product->GetProperties()->find(property); it != product->GetProperties()->end() && it->second == value)
                out.push_back(product);
        return out;
    }
    std::optional<std::string> GetLocalizedProductPriceString(const std::string& id) override {
        auto product = ready ? Find(id) : nullptr;
        if (!product) return std::nullopt;
        return product->GetLocalizedProductPriceString();
    }
    // An unknown product or a billing that is not ready gives a price of 0, where the text and
    // currency getters give no value at all.
    float GetLocalizedProductPrice(const std::string& id) override {
        auto product = ready ? Find(id) : nullptr;
        return product ? product->GetPrice() : 0;
    }
    std::optional<std::string> GetLocalizedCurrencyCode(const std::string& id) override {
        auto product = ready ? Find(id) : nullptr;
        if (!product) return std::nullopt;
        return product->Currency();
    }

    // Raises the outcome of a purchase the way billing reports it.
    void Succeed(const std::string& id, const std::string& purchaseId, bool isFromInit = false) {
        // The status is left at the default of PurchaseData, and Product is null for an id outside
        // the catalog, which lets a test report a purchase the store does not know. Nothing checks
        // that BuyProduct was called before.
        framework::billing::PurchaseData data;
        data.purchaseId = purchaseId;
        data.name = id;
        data.Product = Find(id);
        complete.Invoke(data, isFromInit);
    }
    void Fail(const std::string& id, framework::billing::KorvelPurchaseStatus status =
                                          framework::billing::KorvelPurchaseStatus::Canceled) {
        // No purchase id is set on a failure. The status is Canceled unless the test passes
        // another one.
        framework::billing::PurchaseData data;
        data.status = status;
        data.name = id;
        data.Product = Find(id);
        failure.Invoke(data);
    }
};

class StoreRig : public economytest::EconomyRig {
protected:
    // Order matters here: the container instantiates the popup service, so what that service may
    // ask for is bound before, and the service itself is bound only once it exists.
    StoreRig() {
        ui::EnsureUiPopupTemplates();
        economy::EnsurePurchasePopupTemplate();
        gateway->services.billing = billing;
        bus->DeclareSignal<economy::RemoveAdsPurchaseSignal>().OptionalSubscriber();
        // Counts every signal for tests to compare, so a second one for the same purchase would
        // show.
        removeAdsSignals_ = bus->Subscribe<economy::RemoveAdsPurchaseSignal>([this] { ++removeAdsSignals; });
        container->Bind<core::SignalBus>().FromInstance(bus);
        container->Bind<foundation::DataService>().FromInstance(data);
        // A single instance for the container, so a claim made through one button is seen by the
        // others.
        container->Bind<store::PurchaseClaims>().AsSingle();
        container->Bind<ui::PopupService::Settings>().FromInstance(std::make_shared<ui::PopupService::Settings>());
        container->Bind<foundation::ContextService>().FromInstance(context);
        context->AddContainer(container);
        popups = container->Instantiate<ui::PopupService>();
        // The same object the rig holds in popups, so injected code and the test look at the same
        // popups.
        container->Bind<ui::PopupService>().FromInstance(popups);
        popups->SetCanvas(canvas);
        // Chosen to differ in shape: two products of one type, a bundle with two kinds of items
        // and a template, and a product marked as removing ads in both its items and its
        // properties.
        billing->catalog = {
            std::make_shared<PricedProduct>("gems_small", framework::billing::ProductItems{{"gem", 100}},
                                            framework::billing::ProductProperties{{"type", "Gems"}}, "$0.99", 0.99f),
            std::make_shared<PricedProduct>("gems_medium", framework::billing::ProductItems{{"gem", 550}},
                                            framework::billing::ProductProperties{{"type", "Gems"}}, "$4.99", 4.99f),
            std::make_shared<PricedProduct>(
                "bundlePack", framework::billing::ProductItems{{"gem", 800}, {"hint", 5}},
                framework::billing::ProductProperties{{"type", "bundlePack"}, {"template", "bundle"}}, "$6.99", 6.99f),
            std::make_shared<PricedProduct>("remove-ads", framework::billing::ProductItems{{"RemovesAds", 1}},
                                            framework::billing::ProductProperties{{"type", "NoAds"}, {"RemovesAds", "true"}},
                                            "$2.99", 2.99f),
        };
        // Without this the catalog exists but the billing's queries come back empty. A test can
        // clear it again to play a shop that is not connected.
        billing->ready = true;
    }

    // A button object of type T on the canvas with a price label, injected from the rig's container.
    template <typename T> T& MakeButton(const std::string& name, const std::string& productId) {
        auto& rt = engine::MakeUiElement(name, canvas->transform(), {0, 0}, {300, 120});
        rt.gameObject().AddComponent<engine::Button>();
        auto& button = rt.gameObject().template AddComponent<T>();
        button.description = name;
        button.priceTMP = &engine::MakeLabel("Price", rt, "price", {0, 0}, {300, 120}, 40, engine::Color::white());
        foundation::InjectTreeFrom(rt.gameObject(), *container);
        button.SetIAPPDefinition(billing->Find(productId));
        return button;
    }

    // The loading cover is up or on its way (not hidden).
    bool Loading() const {
        // The null and destroyed checks must come before the state is read. A cover in any state
        // other than visible or appearing counts as not loading.
        auto* cover = popups->Get<ui::LoadingPopup>();
        return cover && !cover->IsDestroyed() &&
               (cover->UIState() == ui::UIState::IsVisible || cover->UIState() == ui::UIState::IsAppearing);
    }
    // Reads the saved flag directly, under a key such as "products.gems_small". A product never
    // bought has no entry and reads as false.
    bool Purchased(const std::string& id) const {
        return save->Get<bool>(foundation::DataService::KeyOf("products." + id), false);
    }

    std::shared_ptr<CatalogBilling> billing = std::make_shared<CatalogBilling>();
    std::shared_ptr<core::SignalBus> bus = std::make_shared<core::SignalBus>();
    // Built from save and bus in its initializer, so bus has to stay declared above it; members
    // are initialized in the order of declaration.
    std::shared_ptr<foundation::DataService> data = std::make_shared<foundation::DataService>(save, bus);
    std::shared_ptr<foundation::ContextService> context = std::make_shared<foundation::ContextService>();
    std::shared_ptr<ui::PopupService> popups;
    int removeAdsSignals = 0;

private:
    // Declared last and so destroyed first, before the counter its handler writes to and before
    // the rig gives up its hold on the bus.
    core::Subscription removeAdsSignals_;
};

} // namespace storetest
