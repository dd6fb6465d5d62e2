#pragma once
// The store's looks, drawn in code: the tiles (gems, bundle, starter pack, remove ads, free gems), the
// scrolling store view, the lite store page, the store popup and the offer popups. Templates are
// registered under "Store/..." (tiles) and "Popups/..." (popups).
#include <string>

namespace engine {
class Transform;
}

namespace store {

class StoreHandler;

namespace templates {
inline constexpr const char* GemShowCase = "Store/GemShowCase";
inline constexpr const char* BundleShowCase = "Store/BundleShowCase";
inline constexpr const char* StarterPackShowCase = "Store/StarterPackShowCase";
inline constexpr const char* RemoveAdsShowCase = "Store/RemoveAdsShowCase";
inline constexpr const char* FreeGemShowCase = "Store/FreeGemShowCase";
} // namespace templates

// Registers every template of the store that is not registered yet (in the running world).
void EnsureStoreTemplates();

// A scrolling store view stretched over `parent` (inset by `top` and `bottom`), with its loading
// indicator and more-offers button; the handler builds into it once injected and enabled.
StoreHandler& BuildStoreView(engine::Transform& parent, float top = 0, float bottom = 0);

} // namespace store
