/*
 * Looks up `iconName` in the container's ArtIcons during injection, so the name must be set before
 * that. If the icons, the image or the named icon is missing, the image is left as it was.
 */
#include "screens/badges/ArtIconImage.h"

#include "core/di/DiContainer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "screens/badges/ArtIcons.h"

namespace screens {

void ArtIconImage::InjectFrom(core::DiContainer& container) {
    auto icons = container.TryResolve<ArtIcons>();
    auto* image = GetComponent<engine::Image>();
    if (!icons || !image) return;
    if (auto sprite = icons->Get(iconName)) {
        image->setSprite(sprite);
        image->setEnabled(true);
    }
}

} // namespace screens
