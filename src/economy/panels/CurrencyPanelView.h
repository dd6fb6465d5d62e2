#pragma once
// The look of a counter: a rounded pill with the currency's icon on its left and the balance beside
// it, themed with the panel colours. The icon takes the currency's sprite when the panel appears.
#include <string>

#include "engine/math/Vector.h"
#include "foundation/config/CurrencyID.h"

namespace engine {
class Transform;
}

namespace economy {

class CurrencyPanelHandler;

// A counter named `name` under `parent`, anchored at the parent's top centre and placed by
// `position` from there; children "Icon" and "Amount".
CurrencyPanelHandler& MakeCurrencyPanel(engine::Transform& parent, const std::string& name,
                                        foundation::CurrencyID currency, engine::Vector2 position);

} // namespace economy
