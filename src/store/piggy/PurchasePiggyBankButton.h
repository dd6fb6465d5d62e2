#pragma once
// The piggy bank's buy button: the store's purchase button for the product "piggy-bank", shown and
// tappable only while the bank can be bought. Like every purchase button it acts only on a purchase
// of its own product that it started, so another product's purchase never breaks the pig.
#include "store/buttons/BaseIAPPButton.h"

namespace store {

class PurchasePiggyBankButton : public BaseIAPPButton {
public:
    void SetPurchasable(bool isPurchasable);

protected:
    void Start() override;
};

} // namespace store
