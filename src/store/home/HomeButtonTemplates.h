#pragma once
// The home screen's purchase buttons as the main page places them.
#include "engine/math/Vector.h"

namespace engine {
class Transform;
}

namespace store {

class HomeBundleButton;
class NoAdsButtonHandler;
class RestorePurchasesButtonHandler;

// Hidden (scaled to nothing) until it finds a bundle.
HomeBundleButton& MakeHomeBundleButton(engine::Transform& parent, engine::Vector2 position);
NoAdsButtonHandler& MakeNoAdsButton(engine::Transform& parent, engine::Vector2 position);
RestorePurchasesButtonHandler& MakeRestoreButton(engine::Transform& parent, engine::Vector2 position);

} // namespace store
