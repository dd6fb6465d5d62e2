/*
 * Shows a web shop checkout as a dialog card, loads the item and price from the checkout page's
 * JSON view, and posts the payment. OpenCheckout builds the card, makes it the current one and
 * starts LoadPage. Pay leads through Submit to success or failure, Close to dismissal. These paths
 * meet in End, which empties the three callbacks before it calls one, so a card reports a single
 * outcome.
 */
#include "services/webshop/CheckoutCard.h"

#include "core/context/ProcessContext.h"
#include "core/json/Json.h"
#include "engine/net/WebRequest.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/World.h"
#include "engine/text/Text.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/widgets/Button.h"
#include "services/dialogs/DialogFrame.h"

namespace services::webshop {
namespace {
using engine::Color;

// The card on screen and the checkout's presentation, per process context.
struct CardState {
    engine::ObjectRef<CheckoutCard> current;
    bool forceWeb = false;
};

CardState& Cards() {
    return core::ProcessContext::Current().Get<CardState>();
}

engine::ObjectRef<CheckoutCard>& CurrentCard() {
    return Cards().current;
}

bool& ForceWeb() {
    return Cards().forceWeb;
}

// The checkout page as data: the link with "view=json".
std::string JsonView(const std::string& url, const std::string& suffix = {}) {
    // The suffix goes before the query: "/c/1?a=b" with "/pay" becomes "/c/1/pay?a=b&view=json".
    // Without a query, "/c/1" becomes "/c/1?view=json".
    const auto query = url.find('?');
    const std::string path = url.substr(0, query) + suffix;
    const std::string rest = query == std::string::npos ? std::string() : url.substr(query + 1) + "&";
    return path + "?" + rest + "view=json";
}

} // namespace

bool CheckoutCard::Available() {
    return engine::World::HasCurrent();
}

void CheckoutCard::SetForceWebBasedCheckout(bool force) {
    ForceWeb() = force;
}

bool CheckoutCard::ForceWebBasedCheckout() {
    return ForceWeb();
}

CheckoutCard& CheckoutCard::OpenCheckout(const std::string& checkoutUrl, Callback onDismiss, Callback onSuccess,
                                         Callback onFailure) {
    // One card at a time: the earlier one reports its dismissal before the new one is built.
    if (auto* previous = Current()) previous->Close();
    auto frame = dialogs::MakeDialogFrame("StashCheckout", {0, 0}, {960, 900});
    auto& panel = *frame.panel;
    const Color ink = Color::FromBytes(0x1F, 0x29, 0x37);
    engine::MakeLabel("Shop", panel, "Web Shop Checkout", {0, 340}, {860, 70}, 44, ink);
    auto& item = engine::MakeLabel("Item", panel, "Loading", {0, 180}, {860, 90}, 56, ink);
    auto& price = engine::MakeLabel("Price", panel, "", {0, 70}, {860, 80}, 52, Color::FromBytes(0x4F, 0x46, 0xE5));
    auto& card = frame.root->AddComponent<CheckoutCard>();
    card.itemText = &item;
    card.priceText = &price;
    card.url_ = checkoutUrl;
    card.onDismiss_ = std::move(onDismiss);
    card.onSuccess_ = std::move(onSuccess);
    card.onFailure_ = std::move(onFailure);
    // The card's own buttons: they go with it.
    engine::MakeTextButton("Pay", panel, "Pay", {0, -140}, {560, 140}, Color::FromBytes(0x4F, 0x46, 0xE5))
        .onClick.Add([&card] { card.Pay(); })
        .Forget();
    engine::MakeTextButton("Close", panel, "Close", {0, -330}, {400, 110}, Color::FromBytes(0x7F, 0x8C, 0x8D))
        .onClick.Add([&card] { card.Close(); })
        .Forget();
    CurrentCard() = engine::ObjectRef<CheckoutCard>(&card);
    card.LoadPage().Forget();
    return card;
}

CheckoutCard* CheckoutCard::Current() {
    return CurrentCard().Get();
}

core::Task<void> CheckoutCard::LoadPage() {
    // The card may be destroyed while the request is under way, so no member may be touched after
    // the await until `self` has been checked.
    engine::ObjectRef<CheckoutCard> self(this);
    auto loading = engine::WebClient::Send(engine::WebRequest("GET", JsonView(url_)));
    const engine::WebResponse response = co_await loading;
    if (!self) co_return;
    auto parsed = core::ParseJson(response.body);
    if (!response.IsSuccess() || !parsed || !parsed.value->is_object()) {
        // The card stays open with an empty price, and its buttons still work.
        itemText->setText("The checkout page cannot be reached");
        co_return;
    }
    const core::Json& page = *parsed.value;
    const core::Json item = page.value("item", core::Json::object());
    itemText->setText(item.value("name", std::string()));
    // "4.99" and "USD" show as "4.99 USD"; missing fields count as empty text.
    priceText->setText(item.value("pricePerItem", std::string()) + " " + page.value("currency", std::string()));
}

void CheckoutCard::Pay() {
    // Never reset, because Submit ends the card on success and failure alike; further presses are
    // ignored, so one card sends one payment.
    if (paying_) return;
    paying_ = true;
    Submit().Forget();
}

core::Task<void> CheckoutCard::Submit() {
    engine::ObjectRef<CheckoutCard> self(this);
    auto paying = engine::WebClient::Send(engine::WebRequest("POST", JsonView(url_, "/pay")));
    const engine::WebResponse response = co_await paying;
    // A card that is gone has already reported its dismissal, so the reply is ignored.
    if (!self) co_return;
    End(response.IsSuccess() ? onSuccess_ : onFailure_);
}

void CheckoutCard::Close() {
    End(onDismiss_);
}

void CheckoutCard::End(Callback& which) {
    // `which` is one of the three members cleared next, so it is moved out first. They are cleared
    // before Destroy so that OnDestroy finds no dismissal to report. The callback runs last, from
    // a local, and may open another checkout.
    auto call = std::move(which);
    onDismiss_ = onSuccess_ = onFailure_ = nullptr;
    engine::World::Current().Destroy(gameObject());
    if (call) call();
}

void CheckoutCard::OnDestroy() {
    // Closed some other way (the run ended): a dismissal, as the page was closed.
    auto call = std::move(onDismiss_);
    // After End the callbacks are already empty, so nothing is reported twice.
    onDismiss_ = onSuccess_ = onFailure_ = nullptr;
    if (call) call();
}

} // namespace services::webshop
