#pragma once
// One badge slot of the account screens: the earned badge, the silhouette shown for a month without
// one, and the month under it.
#include "engine/scene/ObjectRef.h"

namespace engine {
class Image;
class Text;
} // namespace engine

namespace screens {

struct BadgeStatPiece {
    engine::ObjectRef<engine::Image> badgeImage;
    engine::ObjectRef<engine::Image> silhouetteImage;
    engine::ObjectRef<engine::Text> monthTMP;
};

} // namespace screens
