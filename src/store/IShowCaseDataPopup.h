#pragma once
// A popup that offers one billing product: the bundle rule hands it the showcase that chose its
// template, so the popup offers that product.
#include <memory>

namespace economy {
struct IAPShowCaseData;
}

namespace store {

class IShowCaseDataPopup {
public:
    virtual ~IShowCaseDataPopup() = default;
    virtual void SetShowCaseData(std::shared_ptr<economy::IAPShowCaseData> showCaseData) = 0;
};

} // namespace store
