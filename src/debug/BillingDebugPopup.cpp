/*
 * Builds and runs a popup that lists billing state and products as a column of button rows and
 * shows each purchase's outcome as a row colour. BuildTemplate makes the tree and fills the public
 * pointers, Init sets the texts and then RebuildButtons creates the rows, again on later showings.
 * A click goes through Purchase to the billing provider, whose events come back to ColourPurchase.
 * That finds the rows through buttonsByProductKey_, so the map and managedButtons_ must be cleared
 * and refilled together.
 */
#include "debug/BillingDebugPopup.h"

#include <fmt/format.h>

#include "billing/BillingService.h"
#include "billing/webshop/StashStandaloneProduct.h"
#include "core/di/DiContainer.h"
#include "core/text/AsciiCase.h"
#include "engine/assets/ShapeSprites.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/text/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/widgets/Button.h"
#include "facade/gateway/IKorvelFrameworkGateway.h"
#include "ui/framework/KorvelPopupCanvas.h"

namespace framework::debug {
namespace {

using engine::Color;

constexpr float kRowHeight = 64;
// The row height plus a gap of 8.
constexpr float kRowStep = 72;
constexpr float kRowWidth = 920;
constexpr float kContainerHeight = 1320;
const Color kButtonColor = Color::FromBytes(0x34, 0x49, 0x5E);
const Color kHeaderColor = Color::FromBytes(0xEC, 0xF0, 0xF1);
const Color kInfoGrey{0.5f, 0.5f, 0.5f, 1};

const char* Flag(bool value) {
    return value ? "True" : "False";
}

const char* ProviderName(DirectIapProviderType type) {
    switch (type) {
    case DirectIapProviderType::FastSpring:
        return "FastSpring";
    case DirectIapProviderType::Stash:
        return "Stash";
    default:
        return "None";
    }
}

// The product's own price string wins; when it is empty or only blanks, the text is formatted from
// the numeric price instead.
std::string PriceText(const billing::IBillingProduct& product) {
    const std::string text = product.GetPriceString();
    auto blank = text.find_first_not_of(" \t") == std::string::npos;
    return blank ? billing::FormatStashPrice(product.GetPrice()) : text;
}

} // namespace

void BillingDebugPopup::Construct(std::shared_ptr<IKorvelFrameworkGateway> gateway) {
    gateway_ = std::move(gateway);
}

void BillingDebugPopup::InjectPopup(core::DiContainer& container) {
    container.Inject(*this);
}

// Only lays out the tree and stores the pointers the instance methods work with. Title and
// description start empty, since Init and RebuildButtons write them, and the button container
// starts without rows.
void BillingDebugPopup::BuildTemplate(engine::GameObject& root) {
    MakePopupRoot(root);
    auto& popup = root.AddComponent<BillingDebugPopup>();
    auto& dim = engine::StretchToParent(engine::MakeUiElement("Background", root.transform(), {0, 0}, {0, 0}));
    auto& dimImage = dim.gameObject().AddComponent<engine::Image>();
    dimImage.setColor(Color::FromBytes(0, 0, 0, 160));
    dimImage.setRaycastTarget(true);
    popup.background = &dimImage;

    auto& content = engine::MakeUiElement("Content", root.transform(), {0, 0}, {1000, 1840});
    auto& panel = content.gameObject().AddComponent<engine::Image>();
    panel.setSprite(engine::ShapeSprites::RoundedRect(128, 128, 48));
    panel.setType(engine::Image::Type::Sliced);
    panel.setColor(Color::FromBytes(0xFB, 0xF8, 0xF3));
    popup.popupContent = &content;
    const Color ink = Color::FromBytes(0x2C, 0x3E, 0x50);
    popup.titleText = &engine::MakeLabel("Title", content, "", {0, 850}, {800, 80}, 54, ink);
    popup.titleText->setFontStyle(engine::FontStyle::Bold);
    popup.descriptionText = &engine::MakeLabel("Description", content, "", {0, 660}, {900, 290}, 30, ink);
    popup.buttonContainer = &engine::MakeUiElement("Buttons", content, {0, -220}, {kRowWidth, kContainerHeight});
    popup.closeButton =
        &engine::MakeTextButton("CloseButton", content, "X", {430, 850}, {90, 90}, Color::FromBytes(0x7F, 0x8C, 0x8D));
}

void BillingDebugPopup::Init() {
    if (closeButton) KeepUntilDestroyed(closeButton->onClick.Add([this] { Close(); }));
    if (titleText) titleText->setText("Billing Tester");
    if (descriptionText) descriptionText->setText("Preparing billing status...");
    // Set once the close button and the first texts are in place; an OnEnable that comes before
    // this point leaves the rows alone. The first list is then built right here.
    built_ = true;
    RebuildButtons();
}

void BillingDebugPopup::OnEnable() {
    // Every showing lists the facade as it is now.
    if (built_) RebuildButtons();
}

void BillingDebugPopup::OnDestroy() {
    // The event handlers capture `this`, so they go first, before the rows they would colour.
    Release();
    for (auto& ref : managedButtons_)
        if (auto* button = ref.Get()) engine::World::Current().Destroy(button->gameObject());
    managedButtons_.clear();
    KorvelPopup::OnDestroy();
}

// Asks the gateway anew on each call instead of keeping the provider, so callers must handle null,
// which also stands for a popup that was given no gateway.
std::shared_ptr<billing::IBillingProvider> BillingDebugPopup::Billing() const {
    return gateway_ ? gateway_->Services().Billing() : nullptr;
}

// Appends one row below the existing ones and records it in managedButtons_. A null `onClick`
// makes a row that cannot be pressed, which is how headers and info lines are made.
engine::Button& BillingDebugPopup::AddButton(const std::string& name, const std::string& text,
                                             std::function<void()> onClick) {
    // The number of rows so far gives the place, measured from the container's centre: the first
    // row is at 660 - 32 = 628, the second at 556, the third at 484. Each row must therefore be
    // recorded before the next is added.
    const float y = kContainerHeight / 2 - kRowHeight / 2 - kRowStep * static_cast<float>(managedButtons_.size());
    auto& button = engine::MakeTextButton(name, *buttonContainer, text, {0, y}, {kRowWidth, kRowHeight}, kButtonColor, 30);
    // Names and prices come from the catalog, so any markup characters in them are shown as plain
    // text.
    if (auto* label = button.GetComponentInChildren<engine::Text>()) label->setRichText(false);
    // The popup's own child: it goes with the popup or with the next rebuild.
    if (onClick)
        button.onClick.Add(std::move(onClick)).Forget();
    else
        button.setInteractable(false);
    managedButtons_.emplace_back(&button);
    return button;
}

void BillingDebugPopup::AddHeader(const std::string& text) {
    // The row count makes the object name unique within one build, even when two headers have the
    // same text.
    auto& button = AddButton("Header:" + std::to_string(managedButtons_.size()), core::AsciiUpper(text), nullptr);
    // AddButton has already given the row the normal button colour, so the header's colour is
    // applied afterwards.
    Colour(button, kHeaderColor);
    if (auto* label = button.GetComponentInChildren<engine::Text>()) {
        label->setFontStyle(engine::FontStyle::Bold);
        label->setColor(Color::FromBytes(0x2C, 0x3E, 0x50));
    }
}

void BillingDebugPopup::AddInfo(const std::string& text) {
    auto& button = AddButton("Info:" + std::to_string(managedButtons_.size()), text, nullptr);
    Colour(button, Color::FromBytes(0xFB, 0xF8, 0xF3));
    if (auto* label = button.GetComponentInChildren<engine::Text>()) {
        label->setColor(kInfoGrey);
    }
}

// Adds a row that buys `product` through `flow` and files it under the product's keys, so that a
// later purchase report can find it.
void BillingDebugPopup::AddPurchaseButton(const std::shared_ptr<billing::IBillingProduct>& product,
                                          PurchaseFlowType flow) {
    const std::string prefix = flow == PurchaseFlowType::Stash       ? "Stash \xE2\x80\xA2 "
                               : flow == PurchaseFlowType::FastSpring ? "FastSpring \xE2\x80\xA2 "
                                                                     : "";
    // Paths without spaces, so that scenarios can wait for them.
    const std::string name = (flow == PurchaseFlowType::Store ? "Buy:" : "Web:") + product->GetId();
    // The real handler needs the button, which exists only once AddButton returns. The empty one
    // passed here keeps the row pressable, as a null would disable it, and is cleared before the
    // real one is added.
    auto& button = AddButton(name, prefix + product->GetName() + " (" + PriceText(*product) + ")", [] {});
    button.onClick.Clear();
    // A reference that can be asked whether the button still exists; the handler does nothing when
    // it does not.
    engine::ObjectRef<engine::Button> ref(&button);
    button.onClick
        .Add([this, product, flow, ref] {
            if (auto* b = ref.Get()) Purchase(product, flow, *b);
        })
        .Forget();
    // A report may name the product by id or by display name, so the row is filed under both, in
    // lower case. Blank keys are skipped, as they would tie unrelated products together.
    for (const std::string& key : {product->GetId(), product->GetName()}) {
        if (key.find_first_not_of(" \t") == std::string::npos) continue;
        auto& list = buttonsByProductKey_[core::AsciiLower(key)];
        // With the id "coins" and the name "Coins" both passes reach the same list, and the row
        // must be in it only once.
        if (std::none_of(list.begin(), list.end(), [&](const auto& r) { return r.Get() == &button; }))
            list.emplace_back(&button);
    }
}

// Destroys the old rows and lists the provider's current state from the top. The colours of
// earlier purchases go with the old rows.
void BillingDebugPopup::RebuildButtons() {
    for (auto& ref : managedButtons_)
        if (auto* button = ref.Get()) engine::World::Current().Destroy(button->gameObject());
    // Emptying this list also sends the next AddButton back to the first position.
    managedButtons_.clear();
    buttonsByProductKey_.clear();

    auto billing = Billing();
    if (!billing) {
        descriptionText->setText("Billing provider is not available in this build.");
        AddInfo("Billing module disabled.");
        return;
    }
    Subscribe(billing);
    // Only BillingService can tell which provider is configured. With another implementation the
    // type stays None, and both web-shop sections below report that they are not configured.
    auto service = std::dynamic_pointer_cast<billing::BillingService>(billing);
    const auto provider = service ? service->ConfiguredProvider() : DirectIapProviderType::None;
    const std::string storefront = billing->DirectIapStorefrontCountryCode();
    descriptionText->setText(fmt::format("Store Ready: {}\nDirect IAP Provider: {}\nDirect IAP Supported: {}\n"
                                         "Direct IAP Allowed: {}\nHas FastSpring Billing: {}\nHas Stash Billing: {}\n"
                                         "Storefront: {}",
                                         Flag(billing->IsReady()), ProviderName(provider),
                                         Flag(billing->DirectIapSupported()), Flag(billing->DirectIapAllowed()),
                                         Flag(billing->HasFastSpringBilling()), Flag(billing->HasStashBilling()),
                                         storefront.empty() ? "unknown" : storefront));

    AddHeader("Store Billing Products");
    // Starts the refresh without waiting for it. The rows below keep the products read during this
    // rebuild; a changed catalog appears with the next one.
    AddButton("RefreshStoreCatalog", "Refresh Store Catalog", [billing] { billing->RefreshCatalog().Forget(); });
    // Stands in for the home screen's restore button, which the store screens do not have yet.
    AddButton("RestorePurchases", "Restore Purchases", [billing] { billing->RestorePurchases([](bool) {}); });
    const auto products = billing->GetAllProducts();
    if (products.empty()) AddInfo("No store catalog entries found.");
    for (const auto& product : products)
        AddPurchaseButton(product, PurchaseFlowType::Store);

    AddHeader("Direct IAP (FastSpring)");
    if (provider != DirectIapProviderType::FastSpring) AddInfo("FastSpring not configured as Direct IAP provider.");
    else if (!billing->DirectIapSupported()) AddInfo("FastSpring not supported on this platform.");
    else if (billing->DirectIapAllowed()) AddInfo("FastSpring adapter unavailable.");
    else AddInfo("FastSpring locked for this storefront.");

    AddHeader("Direct IAP (Stash)");
    // All three conditions must hold before Stash rows are offered. Otherwise the branches below
    // show one reason, the first that applies: configuration, then platform, then adapter or
    // storefront.
    if (provider == DirectIapProviderType::Stash && billing->HasStashBilling() && billing->DirectIapAllowed()) {
        AddButton("RefreshStashCatalog", "Refresh Stash Catalog", [billing] { billing->RefreshStash().Forget(); });
        const auto stash = billing->GetStashProducts();
        if (stash.empty()) AddInfo("Stash catalog is empty.");
        for (const auto& product : stash)
            AddPurchaseButton(product, PurchaseFlowType::Stash);
    } else if (provider != DirectIapProviderType::Stash) {
        AddInfo("Stash not configured as Direct IAP provider.");
    } else if (!billing->DirectIapSupported()) {
        AddInfo("Stash not supported on this platform.");
    } else if (billing->DirectIapAllowed()) {
        // Here Stash is configured, supported and allowed, so the condition that failed above is
        // HasStashBilling.
        AddInfo("Stash adapter unavailable.");
    } else {
        AddInfo("Stash locked for this storefront.");
    }
}

void BillingDebugPopup::Purchase(const std::shared_ptr<billing::IBillingProduct>& product, PurchaseFlowType flow,
                                 engine::Button& button) {
    // Coloured before the purchase starts, so that an outcome reported during the call is not
    // painted over by the running colour.
    Colour(button, RunningColor);
    auto billing = Billing();
    if (!billing) {
        Colour(button, FailureColor);
        return;
    }
    // The provider may differ from the one seen at the last rebuild, so its events are hooked up
    // before the purchase that will raise them.
    Subscribe(billing);
    switch (flow) {
    case PurchaseFlowType::Store:
        billing->BuyProduct(product, std::nullopt, true);
        break;
    case PurchaseFlowType::FastSpring:
        billing->BuyProductWithFastSpring(product, std::nullopt, true);
        break;
    case PurchaseFlowType::Stash:
        billing->BuyProductWithStash(product, std::nullopt, true);
        break;
    }
}

void BillingDebugPopup::Subscribe(const std::shared_ptr<billing::IBillingProvider>& billing) {
    // Each rebuild and each purchase comes through here; without this check the same provider
    // would get another pair of handlers every time.
    if (billing == subscribedBilling_) return;
    // Drops the handlers of the previous provider, so that just one provider at a time can colour
    // the rows.
    Release();
    billingReports_ += billing->OnPurchaseComplete().Add([this](const billing::PurchaseData& data, bool) {
        // A completed purchase is not necessarily a successful one: any status other than
        // Succeeded colours the row as a failure.
        ColourPurchase(data, data.status == billing::KorvelPurchaseStatus::Succeeded ? SuccessColor : FailureColor);
    });
    billingReports_ +=
        billing->OnPurchaseFailure().Add([this](const billing::PurchaseData& data) { ColourPurchase(data, FailureColor); });
    subscribedBilling_ = billing;
}

// Forgetting the provider matters as much as dropping the handlers: otherwise a later Subscribe
// with the same one would return early and leave the popup without reports.
void BillingDebugPopup::Release() {
    billingReports_.Reset();
    subscribedBilling_ = nullptr;
}

// Colours the rows that match the report's name or, when it carries a product, that product's id
// or name. One key can hold several rows, for example the store row and the Stash row of the same
// id, and they all take the colour. A report that matches no row changes nothing.
void BillingDebugPopup::ColourPurchase(const billing::PurchaseData& data, Color colour) {
    std::vector<std::string> keys{data.name};
    if (data.Product) {
        keys.push_back(data.Product->GetId());
        keys.push_back(data.Product->GetName());
    }
    // The id and the name usually lead to the same row; the set keeps it from being coloured
    // twice.
    std::set<engine::Button*> done;
    for (const auto& key : keys) {
        if (key.find_first_not_of(" \t") == std::string::npos) continue;
        auto it = buttonsByProductKey_.find(core::AsciiLower(key));
        if (it == buttonsByProductKey_.end()) continue;
        for (auto& ref : it->second)
            if (auto* button = ref.Get(); button && done.insert(button).second) Colour(*button, colour);
    }
}

// Gives the normal, highlighted, pressed and selected states one colour, so that pointing at or
// pressing a row does not hide its outcome, and paints the target graphic directly as well.
void BillingDebugPopup::Colour(engine::Button& button, Color colour) {
    auto colors = button.colors();
    colors.normalColor = colors.highlightedColor = colors.pressedColor = colors.selectedColor = colour;
    button.setColors(colors);
    if (auto* graphic = button.targetGraphic()) graphic->setColor(colour);
}

} // namespace framework::debug
