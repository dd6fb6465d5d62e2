/*
 * Builds a whole demo scene in code: a main camera, then one canvas whose children are laid out
 * from top to bottom by fixed positions around its centre. Later siblings draw over earlier ones,
 * so the background is made first. Nothing is returned or kept, as the objects belong to the scene
 * and the scroll parts refer to each other by pointer. The looping page strip has its own builder,
 * which assembles the strip while it is inactive and switches it on at the end. Two tweens start
 * during the build, so what the scene shows in its first two seconds depends on when it is looked
 * at.
 */
#include "app/ShowcaseScene.h"

#include <string>

#include "engine/assets/ShapeSprites.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "ui/scroll/InfiniteScrollSnap.h"
#include "ui/scroll/ScrollIndicator.h"

namespace app {
namespace {
using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

// A looping strip of pages, each as wide as the view, that snaps the nearest page to the centre,
// with its page dots.
void BuildPages(engine::Transform& root) {
    auto& view = engine::MakeUiElement("Pages", root, {0, 285}, {900, 110});
    // Clips to the 900 by 110 view, so that of five pages laid side by side only what lies inside
    // it is seen.
    view.gameObject().AddComponent<engine::RectMask2D>();
    view.gameObject().AddComponent<engine::Image>().setColor(Color(1, 1, 1, 0)); // takes the drags
    view.gameObject().SetActive(false); // the scroll view starts once its content is in place
    auto& content = engine::MakeUiElement("Content", view, {0, 0}, {900, 110});
    auto& layout = content.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    layout.setChildAlignment(engine::TextAnchor::MiddleLeft);
    // With width and height control and forced expansion off, the layout only places the cards and
    // leaves their size alone. Each page must stay exactly as wide as the view for the snapping to
    // centre it.
    layout.setChildControlWidth(false);
    layout.setChildControlHeight(false);
    layout.setChildForceExpandWidth(false);
    const char* names[] = {"Daily", "Store", "Main", "Ranks", "Account"};
    // The bound has to match the number of entries in `names`, and the divisor in the colour blend
    // below is one less than it.
    for (int i = 0; i < 5; ++i) {
        auto& card = engine::MakeUiElement(names[i], content, {0, 0}, {900, 110});
        auto& image = card.gameObject().AddComponent<engine::Image>();
        image.setSprite(engine::ShapeSprites::RoundedRect(64, 64, 20));
        image.setType(engine::Image::Type::Sliced);
        // The blend runs from the first colour at i = 0, through halfway at i = 2 (2 / 4.0 = 0.5),
        // to the second at i = 4. The divisor is a float because integer division would give 0 for
        // the first four cards.
        image.setColor(Color::Lerp(Color::FromBytes(0x34, 0x98, 0xDB), Color::FromBytes(0x8E, 0x44, 0xAD), i / 4.0f));
        engine::MakeLabel("Text", card, names[i], {0, 0}, {800, 90}, 52, Color::white());
    }
    // The dots are a sibling of the view rather than a child, since the view's mask would cut them
    // off: they sit 70 units below its centre, and the view reaches down only 55.
    auto& dots = engine::MakeUiElement("Dots", root, {0, 215}, {300, 24});
    auto& dotsLayout = dots.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    dotsLayout.setSpacing(14);
    dotsLayout.setChildAlignment(engine::TextAnchor::MiddleCenter);
    dotsLayout.setChildControlWidth(false);
    dotsLayout.setChildControlHeight(false);
    dotsLayout.setChildForceExpandWidth(false);
    auto& indicator = dots.gameObject().AddComponent<ui::ScrollIndicator>();
    indicator.activeColor = Color::FromBytes(0x2C, 0x3E, 0x50);
    indicator.inactiveColor = Color::FromBytes(0x2C, 0x3E, 0x50, 0x50);
    // Fills in one dot on the object it is given. The rectangle is added first so that its size
    // can be set, and as the row's layout does not control child sizes, the 20 by 20 stays.
    indicator.indicator = [](GameObject& dot) {
        dot.AddComponent<RectTransform>().setSizeDelta({20, 20});
        dot.AddComponent<engine::Image>().setSprite(engine::ShapeSprites::Circle(64));
    };
    auto& pages = view.gameObject().AddComponent<ui::InfiniteScrollSnap>();
    pages.setContent(&content);
    pages.setViewport(&view);
    pages.setHorizontal(true);
    pages.setVertical(false);
    // The strip keeps a pointer to the indicator, which is why the dots are built before it.
    pages.scrollIndicator = &indicator;
    // Comes last: the content, viewport, axes and indicator must all be in place when the strip
    // wakes up.
    view.gameObject().SetActive(true);
}

} // namespace

void BuildShowcaseScene() {
    auto& cameraObject = GameObject::Create("Main Camera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.setIsMain(true);
    camera.setBackgroundColor(Color::FromBytes(0xEB, 0xE3, 0xD9));

    auto& canvasObject = GameObject::Create("Canvas");
    canvasObject.AddComponent<engine::Canvas>();
    canvasObject.AddComponent<engine::CanvasScaler>();
    auto& root = canvasObject.transform();

    auto& background = engine::MakeUiElement("Background", root, {0, 0}, {1080, 1920});
    auto& bg = background.gameObject().AddComponent<engine::Image>();
    bg.setSprite(engine::ShapeSprites::Gradient(8, 256, Color::FromBytes(0xF6, 0xF1, 0xEA),
                                                Color::FromBytes(0xD9, 0xCF, 0xC2)));
    // The background covers the whole canvas and has nothing to click, so it is kept out of hit
    // testing.
    bg.setRaycastTarget(false);

    engine::MakeLabel("Title", root, "Pellum", {0, 780}, {1000, 160}, 120,
                      Color::FromBytes(0x2C, 0x3E, 0x50));
    // Letters outside ASCII, to show that the font and the text path handle multi-byte characters.
    engine::MakeLabel("Accents", root, "Événement, Größe, ñ, ç, à", {0, 620}, {1000, 100}, 60,
                      Color::FromBytes(0x34, 0x49, 0x5E));

    engine::MakeTextButton("Play", root, "Play", {-230, 420}, {420, 140}, Color::FromBytes(0x27, 0xAE, 0x60),
                           56);
    engine::MakeTextButton("Store", root, "Store", {230, 420}, {420, 140}, Color::FromBytes(0x29, 0x80, 0xB9),
                           56);

    // A scroll list of rows inside a masked viewport.
    auto& view = engine::MakeUiElement("List", root, {0, -120}, {900, 640});
    // The nearly opaque panel is also what receives drags that start in the gaps between rows.
    view.gameObject().AddComponent<engine::Image>().setColor(Color::FromBytes(255, 255, 255, 200));
    view.gameObject().AddComponent<engine::RectMask2D>();
    auto& scroll = view.gameObject().AddComponent<engine::ScrollRect>();
    auto& content = engine::MakeUiElement("Content", view, {0, 0}, {900, 0});
    // Anchored to both top corners with a top pivot, the content takes its width from the viewport
    // and grows downwards. With stretched anchors a size delta of 0 in x means exactly as wide as
    // the parent, here 900.
    content.SetAnchors({0, 1}, {1, 1});
    content.setPivot({0.5f, 1});
    content.setSizeDelta({0, 0});
    auto& layout = content.gameObject().AddComponent<engine::VerticalLayoutGroup>();
    layout.setSpacing(12);
    layout.setPadding({20, 20, 20, 20});
    // The height follows from the rows: 12 of 110 make 1320, 11 gaps of 12 add 132 and the top and
    // bottom padding adds 40, which is 1492. The viewport is 640 high, so 852 units are left to
    // scroll.
    content.gameObject().AddComponent<engine::ContentSizeFitter>().setVerticalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 1; i <= 12; ++i) {
        auto& row = engine::MakeUiElement("Row " + std::to_string(i), content, {0, 0}, {860, 110});
        // Tells the layout the row's height outright, so that it does not depend on what the row's
        // sprite would ask for.
        row.gameObject().AddComponent<engine::LayoutElement>().setPreferredHeight(110);
        auto& rowImage = row.gameObject().AddComponent<engine::Image>();
        rowImage.setSprite(engine::ShapeSprites::RoundedRect(64, 64, 20));
        rowImage.setType(engine::Image::Type::Sliced);
        // Odd rows take the first, lighter colour and even rows the second, which makes movement
        // easy to see while scrolling.
        rowImage.setColor(i % 2 ? Color::FromBytes(0xEC, 0xF0, 0xF1) : Color::FromBytes(0xBD, 0xC3, 0xC7));
        engine::MakeLabel("Text", row, "Level " + std::to_string(i), {0, 0}, {800, 100}, 48,
                          Color::FromBytes(0x2C, 0x3E, 0x50));
    }
    scroll.setContent(&content);
    scroll.setViewport(&view);
    scroll.setHorizontal(false);

    BuildPages(root);

    // A progress bar that fills over two seconds, and a circle that slides across with it.
    auto& track = engine::MakeUiElement("Track", root, {0, -560}, {800, 40});
    track.gameObject().AddComponent<engine::Image>().setColor(Color::FromBytes(0x95, 0xA5, 0xA6));
    auto& fill = engine::MakeUiElement("Fill", track, {0, 0}, {800, 40});
    auto& fillImage = fill.gameObject().AddComponent<engine::Image>();
    fillImage.setSprite(engine::ShapeSprites::WhiteSquare());
    // The fill amount shows only on an image of the Filled type. It is set to 0 before the tween
    // starts, so the bar begins empty.
    fillImage.setType(engine::Image::Type::Filled);
    fillImage.setFillMethod(engine::Image::FillMethod::Horizontal);
    fillImage.setFillAmount(0);
    fillImage.setColor(Color::FromBytes(0xE6, 0x7E, 0x22));
    engine::DOFillAmount(fillImage, 1.0f, 2.0f).SetEase(engine::Ease::Linear);

    auto& dot = engine::MakeUiElement("Dot", root, {-400, -680}, {90, 90});
    auto& dotImage = dot.gameObject().AddComponent<engine::Image>();
    dotImage.setSprite(engine::ShapeSprites::Circle(128));
    dotImage.setColor(Color::FromBytes(0xC0, 0x39, 0x2B));
    // Same duration and linear ease as the bar, so the two stay in step: after one second the bar
    // is half full and the circle is at x = 0.
    engine::DOAnchorPos(dot, Vector2{400, -680}, 2.0f).SetEase(engine::Ease::Linear);

    auto& faded = engine::MakeUiElement("Faded", root, {0, -800}, {600, 90});
    // The alpha sits on the group, not on the colours, so the image and the label below it fade
    // together although both colours are opaque.
    auto& group = faded.gameObject().AddComponent<engine::CanvasGroup>();
    group.setAlpha(0.5f);
    faded.gameObject().AddComponent<engine::Image>().setColor(Color::FromBytes(0x8E, 0x44, 0xAD));
    engine::MakeLabel("Text", faded, "Half visible", {0, 0}, {580, 80}, 44, Color::white());
}

} // namespace app
