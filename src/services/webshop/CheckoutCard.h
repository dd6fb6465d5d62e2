#pragma once
// The web shop's checkout card, shown in the window over the game, in place of the shop client
// package's card: it shows the checkout page's product and price and the page's Pay button, and
// closes with Close. Pay pays on the shop's page; the card then reports success or failure, and a
// Close without payment reports a dismissal. One card at a time; opening another closes the first as
// dismissed. The card is there for the whole run once asked for (Shared).
#include <functional>
#include <string>

#include "core/tasks/Task.h"
#include "engine/scene/Component.h"

namespace engine {
class Text;
}

namespace services::webshop {

class CheckoutCard : public engine::Component {
public:
    using Callback = std::function<void()>;

    // The card, ready to open checkouts.
    static bool Available();
    // The card's web-based mode; the card looks the same either way here.
    static void SetForceWebBasedCheckout(bool force);
    static bool ForceWebBasedCheckout();
    static CheckoutCard& OpenCheckout(const std::string& checkoutUrl, Callback onDismiss, Callback onSuccess,
                                      Callback onFailure);
    static CheckoutCard* Current();

    engine::Text* itemText = nullptr;
    engine::Text* priceText = nullptr;

    void Pay();
    void Close();

protected:
    void OnDestroy() override;

private:
    core::Task<void> LoadPage();
    core::Task<void> Submit();
    void End(Callback& which);

    std::string url_;
    Callback onDismiss_, onSuccess_, onFailure_;
    bool paying_ = false;
};

} // namespace services::webshop
