/*
 * Builds the overlays' object trees in code and lists them as templates. The hand overlays share
 * one path: the component is added first, then BuildHandParts creates the container, shadow, hand
 * and bubble and stores references to them in that component. The text overlays take a shorter
 * path with only the bubble. The figure-eight and hold overlays then add their own parts to the
 * finished hand container, so they must run after the shared step.
 */
#include "ui/tutorial/TutorialTemplates.h"

#include <cmath>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/assets/ShapeSprites.h"
#include "engine/assets/Sprite.h"
#include "engine/text/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "ui/tutorial/HandTutorials.h"
#include "ui/tutorial/TextTutorials.h"

namespace ui {

namespace {
using engine::Color;
using engine::Vector2;

// A fingertip: a capsule whose pivot sits near its top, so it turns and presses about the tip.
std::shared_ptr<engine::Sprite> FingerSprite() {
    // Built on the first call and shared by every hand and shadow after that. The corner radius 36
    // is half the width 72, which makes the ends fully round.
    static const auto sprite = [] {
        auto texture = engine::ShapeSprites::RoundedRectTexture(72, 132, 36);
        return engine::Sprite::Create(texture, engine::Rect{0, 0, 72, 132}, Vector2{0.5f, 0.9f});
    }();
    return sprite;
}

// Gives the overlay root a zero size, so children are placed around a single point, and an alpha
// of 0, so nothing shows before the overlay appears. An existing RectTransform is reused, but the
// CanvasGroup is added unconditionally, so call this once per root.
engine::RectTransform& Root(engine::GameObject& root) {
    auto* rt = root.GetComponent<engine::RectTransform>();
    if (!rt) rt = &root.AddComponent<engine::RectTransform>();
    rt->setSizeDelta({0, 0});
    root.AddComponent<engine::CanvasGroup>().setAlpha(0);
    return *rt;
}

engine::Image& Picture(const std::string& name, engine::Transform& parent, std::shared_ptr<engine::Sprite> sprite,
                       Color color, Vector2 position = {0, 0}) {
    // The zero size is a placeholder: SetNativeSize below replaces it with the sprite's own size,
    // which is why the sprite has to be set first.
    auto& rt = engine::MakeUiElement(name, parent, position, {0, 0});
    auto& image = rt.gameObject().AddComponent<engine::Image>();
    image.setSprite(std::move(sprite));
    image.setColor(color);
    image.setRaycastTarget(false);
    image.SetNativeSize();
    return image;
}

void Bubble(BaseHandTutorial& tutorial, engine::RectTransform& root) {
    auto& area = engine::MakeUiElement("TextArea", root, {0, -150}, {600, 120});
    auto& image = area.gameObject().AddComponent<engine::Image>();
    image.setSprite(engine::ShapeSprites::RoundedRect(128, 128, 40));
    // Slicing keeps the rounded corners in shape while the 128 by 128 sprite is stretched to the
    // 600 by 120 area.
    image.setType(engine::Image::Type::Sliced);
    image.setColor(Color::FromBytes(0x2C, 0x3E, 0x50, 0xF0));
    // Neither the bubble nor its label takes raycasts, so touches can reach the controls
    // underneath.
    image.setRaycastTarget(false);
    auto& label = engine::MakeLabel("Text", area, "", {0, 0}, {640, 200}, 44, Color::white());
    label.setEnableWordWrapping(true);
    label.setRaycastTarget(false);
    // The overlay's code reaches the bubble only through these two references, so a template that
    // skips them would have no text to show.
    tutorial.textArea = &image;
    tutorial.textLabel = &label;
}

template <typename T> T& Hand(engine::GameObject& root) {
    return detail::BuildHandTutorial<T>(root);
}
} // namespace

// Expects the tutorial component to exist already, since it fills in that component's references.
// Creation order matters for drawing: the shadow is made before the hand, so the hand, as the
// later sibling, covers it. The outline is a child of the hand and therefore moves, turns and
// scales with it.
void detail::BuildHandParts(engine::GameObject& root, BaseHandTutorial& tutorial) {
    auto& rt = Root(root);
    auto& container = engine::MakeUiElement("HandContainer", rt, {0, 0}, {0, 0});
    tutorial.handContainer = &container;
    tutorial.shadowImage = &Picture("Shadow", container, FingerSprite(), Color(0, 0, 0, BaseHandTutorial::ShadowAlpha),
                                    BaseHandTutorial::ShadowRest);
    auto& hand = Picture("Hand", container, FingerSprite(), Color::FromBytes(0xFF, 0xE0, 0xC2));
    auto& outline = engine::MakeUiElement("Outline", hand.rectTransform(), {0, 0}, {72, 132});
    auto& line = outline.gameObject().AddComponent<engine::Image>();
    line.setSprite(engine::ShapeSprites::RoundedRectOutline(72, 132, 36, 5));
    line.setColor(Color::FromBytes(0x5D, 0x40, 0x37));
    line.setRaycastTarget(false);
    tutorial.handImage = &hand;
    Bubble(tutorial, rt);
}

namespace {

template <typename T> void Text(engine::GameObject& root) {
    auto& rt = Root(root);
    auto& tutorial = root.AddComponent<T>();
    Bubble(tutorial, rt);
    // Bubble places the area 150 below the root to leave room for a hand; with no hand here, it
    // moves back to the centre.
    tutorial.textArea->rectTransform().setAnchoredPosition({0, 0});
}

// A figure eight (a lemniscate) of 240 by 120 around the overlay, one loop per second of the clip.
std::shared_ptr<engine::AnimationClip> FigureEight() {
    auto clip = engine::AnimationClip::Create("FigureEight");
    std::vector<engine::Keyframe> xs, ys;
    constexpr int kSteps = 24;
    // The inclusive bound gives 25 keys, so the last one, at t = 1, repeats the first and the loop
    // closes without a jump. For example, i = 0 gives (120, 0); i = 3 gives a = 45 degrees and d =
    // 1.5, so about (56.6, 40); i = 6 gives d = 2 and crosses the centre at (0, 0); i = 12 reaches
    // (-120, 0).
    for (int i = 0; i <= kSteps; ++i) {
        const float t = static_cast<float>(i) / kSteps;
        const float a = t * 2 * 3.14159265f;
        const float d = 1 + std::sin(a) * std::sin(a);
        xs.push_back({t, 120 * std::cos(a) / d});
        ys.push_back({t, 120 * std::sin(a) * std::cos(a) / d});
    }
    clip->SetCurve("x", engine::AnimationCurve(std::move(xs)));
    clip->SetCurve("y", engine::AnimationCurve(std::move(ys)));
    clip->setLooping(true);
    return clip;
}
} // namespace

void BuildSlideHandTutorial(engine::GameObject& root) {
    Hand<SlideHandTutorial>(root);
}

void BuildEightSlideHandTutorial(engine::GameObject& root) {
    auto& tutorial = Hand<EightSlideHandTutorial>(root);
    auto* container = tutorial.handContainer.Get();
    // The player sits on the container, so the hand and its shadow travel together while the
    // bubble, a child of the root, stays still.
    auto& player = container->gameObject().AddComponent<engine::AnimationPlayer>();
    // The clip must wait for the overlay's own animation step instead of starting with the object.
    player.setPlayAutomatically(false);
    player.setClip(FigureEight());
    engine::ObjectRef<engine::RectTransform> moved(container);
    // Each curve writes one axis and reads the other back, so the x and y callbacks don't undo
    // each other whichever runs first. The reference is checked because the callback may be called
    // after the container is gone.
    player.Bind("x", [moved](float x) {
        if (auto* rt = moved.Get()) rt->setAnchoredPosition({x, rt->anchoredPosition().y});
    });
    player.Bind("y", [moved](float y) {
        if (auto* rt = moved.Get()) rt->setAnchoredPosition({rt->anchoredPosition().x, y});
    });
}

void BuildTapHandTutorial(engine::GameObject& root) {
    Hand<TapHandTutorial>(root);
}

void BuildTapAndHoldHandTutorial(engine::GameObject& root) {
    auto& tutorial = Hand<TapAndHoldHandTutorial>(root);
    auto* container = tutorial.handContainer.Get();
    auto& circle = engine::MakeUiElement("Circle", *container, {0, 0}, {0, 0});
    // The container already holds the shadow and the hand, so the circle has to be moved to the
    // front of the sibling list to be drawn behind them.
    circle.SetAsFirstSibling();
    auto& image = circle.gameObject().AddComponent<engine::Image>();
    image.setSprite(engine::ShapeSprites::Circle(128));
    image.setColor(Color(1, 1, 1, 0.6f));
    image.setRaycastTarget(false);
    tutorial.circleImage = &image;
}

void BuildHeaderTextTutorial(engine::GameObject& root) {
    Text<HeaderTextTutorial>(root);
}

void BuildTextTutorial(engine::GameObject& root) {
    Text<TextTutorial>(root);
}

std::vector<HandTutorialTemplate> StandardHandTutorialPrefabs() {
    // Each entry ties the overlay type that TutorialService looks up to the function that builds
    // it. A new overlay needs an entry here to be among the defaults.
    return {
        HandTutorialTemplate::Of<SlideHandTutorial, BaseHandTutorial>("SlideHandTutorial", BuildSlideHandTutorial),
        HandTutorialTemplate::Of<EightSlideHandTutorial, BaseHandTutorial>("EightSlideHandTutorial",
                                                                           BuildEightSlideHandTutorial),
        HandTutorialTemplate::Of<TapHandTutorial, BaseHandTutorial>("TapHandTutorial", BuildTapHandTutorial),
        HandTutorialTemplate::Of<TapAndHoldHandTutorial, BaseHandTutorial>("TapAndHoldHandTutorial",
                                                                           BuildTapAndHoldHandTutorial),
        HandTutorialTemplate::Of<HeaderTextTutorial, TextTutorialBase, BaseHandTutorial>("HeaderTextTutorial",
                                                                                         BuildHeaderTextTutorial),
        HandTutorialTemplate::Of<TextTutorial, TextTutorialBase, BaseHandTutorial>("TextTutorial", BuildTextTutorial),
    };
}

} // namespace ui
