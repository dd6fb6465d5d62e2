#pragma once
// The currency icons, drawn from code (the game has no art files): white shapes tinted by the icon's
// colour, with a darker outline so they read on light and dark backgrounds. Each call paints a new
// sprite: the currency object keeps the one its panels and pieces share.
#include <memory>

#include "economy/currency/CurrencyAsset.h"

namespace engine {
class Sprite;
}

namespace economy {

struct CurrencyIconSprites {
    static constexpr int kSize = 96;

    // Null for an icon without a shape; an unknown shape draws a coin.
    static std::shared_ptr<engine::Sprite> Paint(const CurrencyIcon& icon);
};

} // namespace economy
