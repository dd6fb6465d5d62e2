/*
 * Paints two round fingertip pictures pixel by pixel and assembles the objects that a
 * FingerController moves and fades. The controller's image and corner pointers are filled in after
 * AddComponent, so its Awake must not rely on them; they are set by the time the builder returns.
 */
#include "debug/finger/FingerOverlay.h"

#include <cmath>

#include "debug/finger/FingerController.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuild.h"

namespace debug {

namespace {

// A fingertip: a filled disc with a soft rim; its pivot is the centre, where the touch is.
std::shared_ptr<engine::Sprite> Fingertip(engine::Color fill, engine::Color rim) {
    constexpr int size = 96;
    auto texture = engine::Texture2D::Create(size, size);
    // For 96 pixels the centre is 47.5, between the two middle pixels, which keeps the disc
    // symmetrical.
    const float centre = (size - 1) / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distance as a share of the 48 pixel radius: 1.0 is the edge, and the corners lie
            // beyond it.
            const float d = std::hypot(x - centre, y - centre) / (size / 2.0f);
            engine::Color c = d < 0.78f ? fill : rim;
            // Alpha falls from full at 0.95 to zero at 1.0, so 0.975 keeps half of it; max stops
            // the corners from going negative.
            c.a = d < 0.95f ? c.a : std::max(0.0f, c.a * (1.0f - (d - 0.95f) / 0.05f));
            texture->SetPixel(x, y, c);
        }
    texture->Apply();
    return engine::Sprite::Create(texture);
}

engine::Image& MakeImage(const char* name, engine::Transform& parent) {
    auto& rt = engine::MakeUiElement(name, parent, {0, 0}, {96, 96});
    auto& image = rt.gameObject().AddComponent<engine::Image>();
    // The hand lies under the pointer, so as a raycast target it would take the presses meant for
    // the UI below.
    image.setRaycastTarget(false);
    return image;
}

} // namespace

FingerController& BuildFingerOverlay(engine::Transform& parent, int sortingOrder) {
    auto& root = engine::StretchToParent(engine::MakeUiElement("FingerController", parent, {0, 0}, {0, 0})).gameObject();
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.setOverrideSorting(true);
    canvas.setSortingOrder(sortingOrder);
    auto& bottomLeft = engine::MakeUiElement("ScreenBottomLeft", root.transform(), {0, 0}, {0, 0});
    // Zero-sized and anchored to the corners of the stretched root, the two markers move with it
    // when its size changes.
    bottomLeft.SetAnchors({0, 0}, {0, 0});
    auto& topRight = engine::MakeUiElement("ScreenTopRight", root.transform(), {0, 0}, {0, 0});
    topRight.SetAnchors({1, 1}, {1, 1});
    // Later siblings draw on top, so the shadow is made before the hand.
    auto& shadow = MakeImage("Shadow", root.transform());
    auto& hand = MakeImage("Hand", root.transform());
    // Both images start at alpha 0 and stay unseen until the controller raises it.
    shadow.setColor(engine::Color(0, 0, 0, 0));
    hand.setColor(engine::Color(1, 1, 1, 0));
    auto& finger = root.AddComponent<FingerController>();
    finger.handSprites = {Fingertip(engine::Color(1, 1, 1, 0.9f), engine::Color(0.2f, 0.2f, 0.2f, 0.9f)),
                          Fingertip(engine::Color(0.15f, 0.15f, 0.15f, 0.9f), engine::Color(1, 1, 1, 0.9f))};
    finger.handImage = &hand;
    finger.shadowImage = &shadow;
    finger.screenPosBottomLeft = &bottomLeft;
    finger.screenPosTopRight = &topRight;
    return finger;
}

} // namespace debug
