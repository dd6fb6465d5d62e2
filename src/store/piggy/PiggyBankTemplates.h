#pragma once
// The piggy bank's screens drawn in code: the pig in its three states, the popup (registered as
// "Popups/PiggyBankPopup") and the home screen's counter.
#include <memory>
#include <string>

#include "engine/math/Vector.h"
#include "store/piggy/PiggyBank.h"

namespace engine {
class Sprite;
class Transform;
} // namespace engine

namespace economy {
class CurrencyPanelHandler;
}

namespace store {


std::shared_ptr<engine::Sprite> PigSprite(PiggyBankState state);
void EnsurePiggyBankPopupTemplate();
// The counter (a currency panel of the piggy gems that opens the popup on a tap).
economy::CurrencyPanelHandler& MakePiggyBankCounter(engine::Transform& parent, engine::Vector2 position);

} // namespace store
