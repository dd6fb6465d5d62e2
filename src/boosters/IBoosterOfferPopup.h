#pragma once
// A store popup that can offer a free booster when it closes; the boosters' store path opens the store
// popup through the popup service and, when the popup has this face, tells it which booster to offer.
#include "board/BoosterType.h"

namespace boosters {

class IBoosterOfferPopup {
public:
    virtual ~IBoosterOfferPopup() = default;
    virtual void ShowBoosterOfferOnClose(bool isShow, board::BoosterType boosterType) = 0;
};

} // namespace boosters
