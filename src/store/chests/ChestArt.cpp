/*
 * Draws chests and stars from simple shapes. The shared rig supplies names, durations and one
 * event; BuildChestPicture puts the rig's graphic and a ChestPicture on one object with the
 * coloured parts below it, and LateUpdate turns the animation and time on track 0 into position,
 * scale, turn and glow. LateUpdate repeats the rig's durations as numbers, so the two must agree.
 * The star, piece and icon sprites are still pictures, built on first use and kept.
 */
#include "store/chests/ChestArt.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/anim/skeletal/SkeletonData.h"
#include "engine/anim/skeletal/SkeletonGraphic.h"
#include "engine/assets/ShapeSprites.h"
#include "engine/assets/VectorPicture.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"

namespace store {

using engine::Color;
using engine::Vector2;

std::shared_ptr<const engine::skeletal::SkeletonData> ChestSkeletonData() {
    static const std::shared_ptr<const engine::skeletal::SkeletonData> data = [] {
        auto rig = engine::skeletal::SkeletonData::Create("chest");
        rig->AddAnimation(chestanim::Spawning, 0.6f);
        rig->AddAnimation(chestanim::IdleClosed, 1.2f);
        // The event falls at 0.45 s, halfway through the 0.9 s opening; LateUpdate ends the shake
        // at that same time, so change both together.
        rig->AddAnimation(chestanim::Opening, 0.9f, {engine::skeletal::SkeletonEvent(chestanim::SpitEvent, 0.45f)});
        rig->AddAnimation(chestanim::IdleOpenLights, 2.0f);
        rig->AddSkin("level");
        rig->AddSkin("star");
        return std::shared_ptr<const engine::skeletal::SkeletonData>(rig);
    }();
    return data;
}

ChestColors ChestSkinColors(const std::string& skinName) {
    if (skinName == "star")
        return {Color::FromBytes(0x6C, 0x3F, 0xB5), Color::FromBytes(0x8E, 0x5C, 0xD9), Color::FromBytes(0xF5, 0xC5, 0x18)};
    return {Color::FromBytes(0x9A, 0x5B, 0x2E), Color::FromBytes(0xB8, 0x72, 0x3C), Color::FromBytes(0x3A, 0x8D, 0xDE)};
}

namespace {

engine::Image& Part(const std::string& name, engine::Transform& parent, Vector2 position, Vector2 size,
                    std::shared_ptr<engine::Sprite> sprite, Color color) {
    auto& rect = engine::MakeUiElement(name, parent, position, size);
    auto& image = rect.gameObject().AddComponent<engine::Image>();
    image.setSprite(std::move(sprite));
    image.setColor(color);
    image.setRaycastTarget(false);
    return image;
}

std::shared_ptr<engine::Sprite> LightsSprite() {
    static const auto sprite = [] {
        engine::VectorPicture picture;
        picture.shapes.push_back({{engine::VectorPicture::Star({0.5f, 0.5f}, 12, 0.5f, 0.12f)}, Color(1, 0.95f, 0.6f, 0.55f)});
        picture.shapes.push_back({{engine::VectorPicture::Ellipse({0.5f, 0.5f}, 0.22f, 0.22f)}, Color(1, 1, 0.85f, 0.7f)});
        return engine::VectorPictureSprite(picture, 256);
    }();
    return sprite;
}

// Eases from 0 to 1 with a flat start and end: 0.25 gives about 0.156 and 0.5 gives 0.5. The clamp
// lets callers pass times before or after the move and get exactly 0 or 1.
float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

} // namespace

void ChestPicture::ApplySkin(const std::string& skin) {
    // Stored before the parts are looked up, so a missing part does not make LateUpdate call this
    // again every frame. The lock has one colour for all skins and is left alone.
    appliedSkin = skin;
    const auto colors = ChestSkinColors(skin);
    if (auto* b = body.Get()) {
        if (auto* image = b->gameObject().GetComponent<engine::Image>()) image->setColor(colors.body);
        if (auto* band = b->Find("Band"))
            if (auto* image = band->gameObject().GetComponent<engine::Image>()) image->setColor(colors.band);
    }
    if (auto* l = lid.Get())
        if (auto* image = l->gameObject().GetComponent<engine::Image>()) image->setColor(colors.lid);
}

void ChestPicture::LateUpdate() {
    auto* rig = graphic.Get();
    if (!rig || !rig->valid()) return;
    if (rig->skeleton().skinName() != appliedSkin) ApplySkin(rig->skeleton().skinName());
    std::string animation;
    float time = 0;
    for (const auto& pose : rig->skeleton().pose())
        if (pose.track == 0) {
            animation = pose.animation;
            time = pose.time;
        }
    shownAnimation_ = animation;
    auto* root = rig->gameObject().GetComponent<engine::RectTransform>();
    auto* b = body.Get();
    auto* l = lid.Get();
    auto* glow = lights.Get();
    if (!root || !b || !l || !glow) return;

    // Values that no branch sets stay at rest: full size, lid down, glow invisible. An unknown
    // animation name therefore shows a plain closed chest.
    float scale = 1, lidLift = 0, lidTurn = 0, shake = 0, bob = 0, glowAlpha = 0, glowTurn = 0;
    if (animation == chestanim::Spawning) {
        const float t = time / 0.6f;
        // Grows to 1.12 over the first 70% of the 0.6 s, then settles to 1. At 0.21 s, t is 0.35,
        // Smooth(0.5) is 0.5 and the scale is 0.56.
        scale = t < 0.7f ? Smooth(t / 0.7f) * 1.12f : 1.12f - 0.12f * Smooth((t - 0.7f) / 0.3f);
    } else if (animation == chestanim::IdleClosed) {
        // One full sine wave per 1.2 s loop, so the bob is 0 at both ends and the loop has no
        // jump; at 0.3 s it peaks at 6.
        bob = 6 * std::sin(time / 1.2f * 6.2831853f);
    } else if (animation == chestanim::Opening) {
        shake = time < 0.45f ? 7 * std::sin(time * 60) * (time / 0.45f) : 0;
        // Stays 0 until 0.4 s and is 1 from 0.65 s on, so the lid starts to rise just before the
        // shake stops.
        const float open = Smooth((time - 0.4f) / 0.25f);
        lidLift = 110 * open;
        lidTurn = 28 * open;
        glowAlpha = open;
    } else if (animation == chestanim::IdleOpenLights) {
        lidLift = 110;
        lidTurn = 28;
        glowAlpha = 0.8f + 0.2f * std::sin(time * 3.1415926f);
        glowTurn = -18 * time;
    } else if (animation.empty()) {
        // With nothing on track 0 the chest is scaled to nothing, so it stays hidden until an
        // animation starts.
        scale = 0;
    }
    root->setLocalScale({scale, scale, 1});
    b->setAnchoredPosition({shake, -40 + bob});
    l->setAnchoredPosition({shake, 70 + bob + lidLift});
    l->setLocalRotationZ(lidTurn);
    glow->setLocalRotationZ(glowTurn);
    if (auto* image = glow->gameObject().GetComponent<engine::Image>()) image->setAlpha(glowAlpha);
}

ChestPicture& BuildChestPicture(engine::RectTransform& parent, const std::string& name, float size,
                                const std::string& skin) {
    auto& rect = engine::MakeUiElement(name, parent, {0, 0}, {size, size});
    auto& rig = rect.gameObject().AddComponent<engine::skeletal::SkeletonGraphic>();
    rig.Initialize(ChestSkeletonData(), skin);
    auto& picture = rect.gameObject().AddComponent<ChestPicture>();
    picture.graphic = &rig;
    // Part sizes are written for a 400 pixel chest: at size 200, u is 0.5 and the body is 160 by
    // 95.
    const float u = size / 400.0f;
    // Added first so that it lies behind the other parts, and fully transparent until LateUpdate
    // raises its alpha.
    auto& glow = Part("Lights", rect, {0, 40 * u}, {520 * u, 520 * u}, LightsSprite(), Color(1, 1, 1, 0));
    const auto colors = ChestSkinColors(skin);
    auto& body = Part("Body", rect, {0, -40 * u}, {320 * u, 190 * u}, engine::ShapeSprites::RoundedRect(320, 190, 28), colors.body);
    // ApplySkin finds this child by the name "Band", so the two must match.
    Part("Band", body.rectTransform(), {0, 0}, {320 * u, 34 * u}, engine::ShapeSprites::WhiteSquare(), colors.band);
    Part("Lock", body.rectTransform(), {0, 40 * u}, {64 * u, 76 * u}, engine::ShapeSprites::RoundedRect(64, 76, 14),
         Color::FromBytes(0xF5, 0xC5, 0x18));
    auto& lid = Part("Lid", rect, {0, 70 * u}, {340 * u, 90 * u}, engine::ShapeSprites::RoundedRect(340, 90, 30), colors.lid);
    picture.body = &body.rectTransform();
    picture.lid = &lid.rectTransform();
    picture.lights = &glow.rectTransform();
    picture.appliedSkin = skin;
    return picture;
}

std::shared_ptr<engine::Sprite> StarSprite(int gone, int pieces) {
    static std::map<std::pair<int, int>, std::shared_ptr<engine::Sprite>> cache;
    auto& sprite = cache[{gone, pieces}];
    if (sprite) return sprite;
    // A five-pointed star loses its tips one by one: the share of tips left follows the pieces left.
    const auto outline = engine::VectorPicture::Star({0.5f, 0.47f}, 5, 0.46f, 0.2f);
    // With 3 pieces, 1 gone gives 3.33, so 3 tips, and 2 gone gives 1.67, so 2. With all 3 gone
    // the max still leaves 1 tip. A piece count of 0 or less skips the division and shows all 5.
    const int tips = pieces > 0 ? std::max(1, static_cast<int>(std::lround(5.0 * (pieces - gone) / pieces))) : 5;
    engine::VectorPicture picture;
    const Color gold = Color::FromBytes(0xF5, 0xC5, 0x18);
    const Color dim = Color(0.55f, 0.5f, 0.45f, 0.35f);
    picture.shapes.push_back({{outline}, dim});
    for (int tip = 0; tip < 5; ++tip) {
        if (tip >= tips) continue;
        // Tip `tip`: the outer point 2*tip with its two inner neighbours and the centre.
        const auto n = outline.size();
        // Adding n before taking 1 keeps the index from going below zero: with ten outline points,
        // tip 0 uses points 9, 0 and 1.
        std::vector<Vector2> wedge{{0.5f, 0.47f}, outline[(2 * tip + n - 1) % n], outline[2 * tip], outline[(2 * tip + 1) % n]};
        picture.shapes.push_back({{wedge}, gold});
    }
    picture.shapes.push_back({{engine::VectorPicture::RegularPolygon({0.5f, 0.47f}, 5, 0.2f, 36)}, gold});
    sprite = engine::VectorPictureSprite(picture, 128);
    return sprite;
}

std::shared_ptr<engine::Sprite> StarPieceSprite() {
    static const auto sprite = [] {
        engine::VectorPicture picture;
        picture.shapes.push_back({{{{0.5f, 0.95f}, {0.3f, 0.2f}, {0.7f, 0.2f}}}, Color::FromBytes(0xF5, 0xC5, 0x18)});
        return engine::VectorPictureSprite(picture, 64);
    }();
    return sprite;
}

std::shared_ptr<engine::Sprite> ChestIconSprite(const std::string& skin) {
    static std::map<std::string, std::shared_ptr<engine::Sprite>> cache;
    auto& sprite = cache[skin];
    if (sprite) return sprite;
    const auto colors = ChestSkinColors(skin);
    engine::VectorPicture picture;
    auto box = [](float x0, float y0, float x1, float y1) {
        return std::vector<Vector2>{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    };
    // Later boxes paint over earlier ones: the lid overlaps the body by 0.02 to leave no gap, and
    // the lock comes last to sit over the band and the lid's lower edge.
    picture.shapes.push_back({{box(0.12f, 0.14f, 0.88f, 0.6f)}, colors.body});
    picture.shapes.push_back({{box(0.08f, 0.58f, 0.92f, 0.82f)}, colors.lid});
    picture.shapes.push_back({{box(0.12f, 0.34f, 0.88f, 0.42f)}, colors.band});
    picture.shapes.push_back({{box(0.42f, 0.4f, 0.58f, 0.64f)}, Color::FromBytes(0xF5, 0xC5, 0x18)});
    sprite = engine::VectorPictureSprite(picture, 128);
    return sprite;
}

} // namespace store
