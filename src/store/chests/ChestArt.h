#pragma once
// The chests and stars drawn from code. The chest's rig is the skeletal stand-in's: its animations
// ("spawning", "idleClosed", "opening" with the user event "spitEvent", "idleOpenLights") and its
// skins ("level", "star") are timing only; ChestPicture poses a few shapes from the pose the rig
// applied last, so the chest on screen pops in, rests, shakes, throws its lid and glows.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class Image;
class RectTransform;
class Sprite;
namespace skeletal {
class SkeletonData;
class SkeletonGraphic;
} // namespace skeletal
} // namespace engine

namespace store {

namespace chestanim {
inline constexpr const char* Spawning = "spawning";
inline constexpr const char* IdleClosed = "idleClosed";
inline constexpr const char* Opening = "opening";
inline constexpr const char* SpitEvent = "spitEvent";
inline constexpr const char* IdleOpenLights = "idleOpenLights";
} // namespace chestanim

// The one chest rig both chests share.
std::shared_ptr<const engine::skeletal::SkeletonData> ChestSkeletonData();

struct ChestColors {
    engine::Color body, lid, band;
};
// The colours of a skin; an unknown skin looks like the level chest.
ChestColors ChestSkinColors(const std::string& skinName);

// Draws the chest of a skeletal graphic: the parts are children of the graphic's object.
class ChestPicture : public engine::Component {
public:
    engine::ObjectRef<engine::skeletal::SkeletonGraphic> graphic;
    engine::ObjectRef<engine::RectTransform> body;
    engine::ObjectRef<engine::RectTransform> lid;
    engine::ObjectRef<engine::RectTransform> lights;
    std::string appliedSkin;

    // The pose as last drawn: the animation on track 0 and the time in it.
    const std::string& ShownAnimation() const { return shownAnimation_; }

protected:
    void LateUpdate() override;

private:
    void ApplySkin(const std::string& skin);
    std::string shownAnimation_;
};

// Builds a chest (graphic, parts and picture) under `parent`, in `size` reference pixels.
ChestPicture& BuildChestPicture(engine::RectTransform& parent, const std::string& name, float size,
                                const std::string& skin);

// The star on a target-row cell after `gone` of `pieces` pieces have dropped, and one falling piece.
std::shared_ptr<engine::Sprite> StarSprite(int gone, int pieces);
std::shared_ptr<engine::Sprite> StarPieceSprite();
// A small closed chest picture for buttons and the level screen (no rig).
std::shared_ptr<engine::Sprite> ChestIconSprite(const std::string& skin);

} // namespace store
