/*
 * Builds the loading screen in code: one canvas with a full-size background and a safe area that
 * holds the title, the progress bar and the message text. The visual parts are created first and
 * linked to the components that drive them, the filler to ProgressBar and the text to
 * LoadingSceneHandler. The handler sits on the canvas object itself and finds the bar and the
 * canvas group from there.
 */
#include "facade/loading/LoadingScene.h"

#include "engine/assets/ShapeSprites.h"
#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "facade/loading/LoadingSceneHandler.h"
#include "facade/loading/ProgressBar.h"
#include "facade/loading/ProgressBarShineEffect.h"
#include "facade/loading/SafeAreaFitter.h"

namespace framework {
namespace {
using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

// The zero position and size are placeholders, since stretching to the parent decides the
// rectangle.
RectTransform& Stretched(const std::string& name, engine::Transform& parent) {
    return engine::StretchToParent(engine::MakeUiElement(name, parent, {0, 0}, {0, 0}));
}

} // namespace

void BuildLoadingScene(const std::string& sceneToLoad) {
    auto& canvasObject = GameObject::Create("LoadingCanvas");
    // Above the main scene, which loads underneath it, and below the framework's popups.
    canvasObject.AddComponent<engine::Canvas>().setSortingOrder(LoadingCanvasSortingOrder);
    canvasObject.AddComponent<engine::CanvasScaler>();
    // LoadingSceneHandler fades this group's alpha, which takes the whole screen with it.
    canvasObject.AddComponent<engine::CanvasGroup>();
    auto& root = canvasObject.transform();

    // A child of the root and not of the safe area, so the background also covers the margins that
    // the safe area leaves free.
    auto& background = Stretched("Background", root).gameObject().AddComponent<engine::Image>();
    background.setSprite(engine::ShapeSprites::Gradient(8, 256, Color::FromBytes(0xF6, 0xF1, 0xEA),
                                                        Color::FromBytes(0xD9, 0xCF, 0xC2)));
    // Decoration takes no pointer input; the same holds for the bar's images below.
    background.setRaycastTarget(false);

    auto& safeArea = Stretched("SafeArea", root);
    safeArea.gameObject().AddComponent<SafeAreaFitter>();

    engine::MakeLabel("Title", safeArea, "Pellum", {0, 300}, {1000, 200}, 140,
                      Color::FromBytes(0x2C, 0x3E, 0x50));

    auto& track = engine::MakeUiElement("ProgressBar", safeArea, {0, -500}, {700, 44});
    auto& trackImage = track.gameObject().AddComponent<engine::Image>();
    // The radius 22 is half the height 44, which makes the ends round. Sliced drawing lets the
    // 128-wide sprite fill the 700-wide track without stretching its corners.
    trackImage.setSprite(engine::ShapeSprites::RoundedRect(128, 44, 22));
    trackImage.setType(engine::Image::Type::Sliced);
    trackImage.setColor(Color::FromBytes(0xBD, 0xC3, 0xC7));
    trackImage.setRaycastTarget(false);
    // Clips the children to the track's rectangle, so the shine cannot be seen outside the bar.
    track.gameObject().AddComponent<engine::RectMask2D>();
    auto& bar = track.gameObject().AddComponent<ProgressBar>();

    auto& filler = Stretched("Filler", track).gameObject().AddComponent<engine::Image>();
    filler.setSprite(engine::ShapeSprites::WhiteSquare());
    // The filler always spans the whole track; its fill amount decides how much of it is drawn,
    // from 0 for nothing to 1 for all.
    filler.setType(engine::Image::Type::Filled);
    filler.setFillMethod(engine::Image::FillMethod::Horizontal);
    filler.setFillAmount(0);
    filler.setColor(Color::FromBytes(0x27, 0xAE, 0x60));
    filler.setRaycastTarget(false);
    // A plain pointer: bar and filler belong to the same canvas hierarchy and go away together.
    bar.filler = &filler;

    auto& shine = engine::MakeUiElement("Shine", track, {-320, 0}, {60, 44});
    auto& shineImage = shine.gameObject().AddComponent<engine::Image>();
    // An alpha of 90 out of 255 is about 35 percent, so the bar's colour stays visible through the
    // shine.
    shineImage.setColor(Color::FromBytes(255, 255, 255, 90));
    shineImage.setRaycastTarget(false);
    shine.gameObject().AddComponent<ProgressBarShineEffect>();

    // Starts empty because the handler copies in the initializer's current message.
    auto& text = engine::MakeLabel("LoadingText", safeArea, "", {0, -590}, {1000, 80}, 44,
                                   Color::FromBytes(0x34, 0x49, 0x5E));
    // Shown once the remote configuration says whether it should be.
    text.gameObject().SetActive(false);

    // The handler loads sceneToLoad on top of this scene and later unloads the scene its own
    // object is in. It looks up the bar among its children, so the bar must stay below the canvas
    // object.
    auto& handler = canvasObject.AddComponent<LoadingSceneHandler>();
    handler.sceneToLoad = sceneToLoad;
    handler.loadingText = &text;
}

} // namespace framework
