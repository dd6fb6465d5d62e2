#pragma once
// The picture of one currency on a reward view.
#include <memory>

#include "foundation/config/CurrencyID.h"

namespace engine {
class Sprite;
}

namespace economy {

struct CurrencySprites {
    std::shared_ptr<engine::Sprite> image;
    foundation::CurrencyID currencyType = foundation::CurrencyID::GemID;
};

} // namespace economy
