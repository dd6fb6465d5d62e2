#pragma once
// A showcase that presents one billing product, as the purchase popup reads it: the product and the
// type of icon it is shown with. The store model adds the rest of its presentation.
#include <memory>
#include <string>

#include "billing/IBillingProduct.h"

namespace economy {

struct IAPShowCaseData {
    std::shared_ptr<framework::billing::IBillingProduct> product;
    // Which of the popup's icon visuals shows the product ("gems", "bundle", ...).
    std::string iconType;

    const std::shared_ptr<framework::billing::IBillingProduct>& GetProduct() const { return product; }
    const std::string& GetIconType() const { return iconType; }
};

} // namespace economy
