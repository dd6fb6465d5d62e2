/*
 * Binds the button to the piggy bank's product at start, and lets its owner switch visibility and
 * tap handling together.
 */
#include "store/piggy/PurchasePiggyBankButton.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "store/piggy/PiggyBank.h"

namespace store {

void PurchasePiggyBankButton::Start() {
    // With no billing service the product stays unset, yet the price text is still requested.
    if (auto billing = Billing()) SetIAPPDefinition(billing->GetProduct(PiggyBankProductDefinition));
    SetLocalizedPriceText().Forget();
}

void PurchasePiggyBankButton::SetPurchasable(bool isPurchasable) {
    gameObject().SetActive(isPurchasable);
    if (auto* group = gameObject().GetComponent<engine::CanvasGroup>()) {
        group->setBlocksRaycasts(isPurchasable);
        group->setInteractable(isPurchasable);
    }
    SetInteractable(isPurchasable);
}

} // namespace store
