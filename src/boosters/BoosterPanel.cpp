/*
 * Builds the booster part of the level screen in code: five animators under one handler, the timed
 * hint button, and the row of five booster buttons. BuildBoosterPanel is the entry; its helpers
 * create the objects and wire their fields, and the container injects the services. The booster
 * buttons are made first, injected next, then given their settings records, and initialized last,
 * since Initialize relies on both. With no wallet in the container they keep default settings. The
 * panel is returned even when it stays hidden.
 */
#include "boosters/BoosterPanel.h"

#include <string>

#include "board/TargetWordDemonstrator.h"
#include "board/keyboard/KeyboardHandler.h"
#include "boosters/BoosterAnimators.h"
#include "boosters/Boosters.h"
#include "boosters/BoosterWallet.h"
#include "boosters/HintButtons.h"
#include "boosters/HintDelivery.h"
#include "engine/anim/skeletal/SkeletonAnimation.h"
#include "engine/anim/skeletal/SkeletonData.h"
#include "engine/assets/Material.h"
#include "engine/assets/ShapeSprites.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/SortingLayer.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/widgets/Button.h"
#include "ads/IAdProvider.h"
#include "foundation/data/DataService.h"
#include "foundation/localization/LocalizationService.h"
#include "level/LevelService.h"
#include "ui/audio/SoundService.h"
#include "ui/tooltip/TooltipService.h"

namespace boosters {

namespace {

using engine::Color;

// Neighbouring buttons lie 104 + 36 = 140 apart, and the panel is 5 * 104 + 4 * 36 = 664 wide.
constexpr float kButtonSize = 104.0f;
constexpr float kGap = 36.0f;
constexpr float kTopY = -62.0f;

struct ButtonLook {
    const char* name;
    const char* glyph;
    Color fill;
};

// Returns the label and hands back the badge's object through panel, because the button sets the
// text and shows or hides the whole badge separately.
engine::Text& Badge(const std::string& name, engine::RectTransform& root, Color fill, engine::GameObject*& panel) {
    auto& badge = engine::MakeUiElement(name, root, {36, -36}, {64, 40});
    auto& image = badge.gameObject().AddComponent<engine::Image>();
    image.setSprite(engine::ShapeSprites::RoundedRect(64, 40, 20));
    image.setColor(fill);
    // The image and label of a badge take no raycasts, so that a tap on them still reaches the
    // button below.
    image.setRaycastTarget(false);
    auto& text = engine::MakeLabel("Text", badge, "", {0, 0}, {64, 40}, 28, Color::white());
    text.setRaycastTarget(false);
    panel = &badge.gameObject();
    return text;
}

// Puts the image, the button and the booster component B on one object and fills B's template
// fields with the parts made here. B must derive from BoosterButtonBase, which declares those
// fields; services and settings come later, in BuildBoosterPanel.
template <typename B> B& MakeBoosterButton(engine::Transform& panel, const ButtonLook& look, float x,
                                           board::BoosterType type) {
    auto& rt = engine::MakeUiElement(look.name, panel, {x, 0}, {kButtonSize, kButtonSize});
    auto& object = rt.gameObject();
    auto& face = object.AddComponent<engine::Image>();
    face.setSprite(engine::ShapeSprites::Circle(128));
    face.setColor(look.fill);
    object.AddComponent<engine::CanvasGroup>();
    auto& button = object.AddComponent<engine::Button>();
    auto& booster = object.AddComponent<B>();
    booster.boosterType = type;
    booster.boosterButton = &button;
    auto& icon = engine::MakeLabel("Icon", rt, look.glyph, {0, 2}, {kButtonSize, kButtonSize}, 60, Color::white());
    icon.setRaycastTarget(false);
    // Face and icon grey together; the badges and the lock overlay are not in the list and keep
    // their colours.
    booster.disabledImagesList.emplace_back(&face);
    booster.disabledImagesList.emplace_back(&icon);
    booster.disabledMaterial = engine::Material::Create();

    // Badge writes p on each call, so it has to be copied to its field before the next call
    // replaces it.
    engine::GameObject* p = nullptr;
    booster.boosterAmountText = &Badge("BoosterAmountPanel", rt, Color::FromBytes(0x6A, 0xAA, 0x64), p);
    booster.boosterAmountPanel = p;
    booster.gemAmountText = &Badge("GemAmountPanel", rt, Color::FromBytes(0x4A, 0x7F, 0xD9), p);
    booster.gemAmountPanel = p;

    auto& locked = engine::StretchToParent(engine::MakeUiElement("LockedPanel", rt, {0, 0}, {0, 0}));
    auto& shade = locked.gameObject().AddComponent<engine::Image>();
    shade.setSprite(engine::ShapeSprites::Circle(128));
    // Opaque: the icon under it would run through the unlock level and make it hard to read.
    shade.setColor(Color(0.25f, 0.25f, 0.25f, 1));
    shade.setRaycastTarget(false);
    booster.unlockLevelText =
        &engine::MakeLabel("UnlockLevelText", locked, "", {0, 0}, {kButtonSize, 40}, 28, Color::white());
    booster.lockedPanel = &locked.gameObject();
    return booster;
}

template <typename A> A& MakeAnimator(engine::Transform& parent, const char* name, board::BoosterType type) {
    auto& rt = engine::StretchToParent(engine::MakeUiElement(name, parent, {0, 0}, {0, 0}));
    auto& animator = rt.gameObject().AddComponent<A>();
    animator.boosterType = type;
    return animator;
}

// The settings of one kind as its own record.
template <typename D> D As(const BoosterWallet& wallet, board::BoosterType type) {
    D data;
    // Copies the base part alone; fields that D adds keep their defaults. Settings must return a
    // record for this type, as the pointer is dereferenced without a test.
    static_cast<board::BoosterDataBase&>(data) = *wallet.Settings(type);
    return data;
}

void BuildAnimations(engine::Transform& canvas, core::DiContainer& container) {
    auto& root = engine::StretchToParent(engine::MakeUiElement("BoosterAnimations", canvas, {0, 0}, {0, 0}));
    auto& handler = root.gameObject().AddComponent<BoosterAnimationHandler>();

    auto& arrow = MakeAnimator<ArrowAnimator>(root, "ArrowAnimator", board::BoosterType::Arrow);

    auto& hammer = MakeAnimator<HammerAnimator>(root, "HammerAnimator", board::BoosterType::Hammer);
    auto& hammerRect = engine::MakeUiElement("Hammer", hammer.transform(), {0, 0}, {220, 220});
    engine::MakeLabel("Glyph", hammerRect, "\xE2\x9A\x92", {0, 0}, {220, 220}, 180, Color::FromBytes(0x8A, 0x5A, 0x3C))
        .setRaycastTarget(false);
    auto& skeleton = hammerRect.gameObject().AddComponent<engine::skeletal::SkeletonAnimation>();
    auto data = engine::skeletal::SkeletonData::Create("hammer");
    data->AddAnimation(HammerAnimator::HammerHitAnimState, 0.6f, {{"hit", 0.4f}});
    skeleton.Initialize(data);
    hammer.hammerRect = &hammerRect;
    hammer.hammerSkelAnim = &skeleton;
    // A child of the hammer, so it moves along and cannot show while the hammer is inactive. Both
    // start inactive, each by its own flag, so activating the hammer does not yet show the ring.
    auto& particle = engine::MakeUiElement("HitParticle", hammerRect, {-60, -80}, {160, 160});
    auto& burst = particle.gameObject().AddComponent<engine::Image>();
    burst.setSprite(engine::ShapeSprites::Ring(160, 14));
    burst.setColor(Color::FromBytes(0xF2, 0xC1, 0x4E));
    burst.setRaycastTarget(false);
    particle.gameObject().SetActive(false);
    hammer.hammerHitParticle = &particle.gameObject();
    hammerRect.gameObject().SetActive(false);

    auto& target = MakeAnimator<TargetAnimator>(root, "TargetAnimator", board::BoosterType::Target);
    auto& text = engine::MakeUiElement("PickText", target.transform(), {0, 0}, {700, 70});
    engine::MakeLabel("Text", text, "Tap a letter to reveal", {0, 0}, {700, 70}, 44, Color::FromBytes(0x4C, 0x4C, 0x4C))
        .setRaycastTarget(false);
    target.textTransform = &text;
    auto& hand = engine::MakeUiElement("Hand", target.transform(), {0, 0}, {120, 120});
    engine::MakeLabel("Glyph", hand, "\xE2\x98\x9D", {0, 0}, {120, 120}, 100, Color::FromBytes(0x4C, 0x4C, 0x4C))
        .setRaycastTarget(false);
    target.handTransform = &hand;

    auto& hint = MakeAnimator<HintAnimator>(root, "HintAnimator", board::BoosterType::Hint);
    auto& skip = MakeAnimator<SkipAnimator>(root, "SkipAnimator", board::BoosterType::Skip);
    auto& ff = engine::MakeUiElement("FastForward", skip.transform(), {0, 0}, {400, 300});
    auto& ffText = engine::MakeLabel("Glyph", ff, "\xC2\xBB", {0, 0}, {400, 300}, 280, Color::FromBytes(0x4A, 0x7F, 0xD9));
    ffText.setRaycastTarget(false);
    skip.fastForwardImage = &ff.gameObject().AddComponent<engine::Image>();
    skip.fastForwardImage->setColor(Color(1, 1, 1, 0));
    skip.fastForwardImage->setRaycastTarget(false);

    // The list type is written out because the five pointers have different classes and need their
    // common base. The handler is injected after the loop, when its list is complete and each
    // animator has its services.
    for (auto* a : std::initializer_list<BoosterAnimatorBase*>{&arrow, &hammer, &target, &hint, &skip}) {
        container.Inject(*a);
        handler.boosterAnimators.emplace_back(a);
    }
    container.Inject(handler);
}

// The timed hint button over the target row: a bulb that grows in, its light pulsing, a ring running
// down the time it stays.
void BuildAppearingHintButton(engine::Transform& canvas, core::DiContainer& container) {
    auto& rt = engine::MakeUiElement("TwdAppearingHintButton", canvas, {0, 0}, {120, 120});
    auto& hint = rt.gameObject().AddComponent<TwdAppearingHintButton>();
    // The hint component sits on the outer object and the visible parts hang below visual, so
    // switching visual off hides them all while the component itself stays active.
    auto& visual = engine::StretchToParent(engine::MakeUiElement("Visual", rt, {0, 0}, {0, 0}));
    auto& pivot = engine::StretchToParent(engine::MakeUiElement("Pivot", visual, {0, 0}, {0, 0}));
    auto& face = pivot.gameObject().AddComponent<engine::Image>();
    face.setSprite(engine::ShapeSprites::Circle(120));
    face.setColor(Color::FromBytes(0xF2, 0xB8, 0x3B));
    auto& button = pivot.gameObject().AddComponent<engine::Button>();
    // The click handler holds a checked reference, so a click after the hint component is
    // destroyed does nothing.
    engine::ObjectRef<TwdAppearingHintButton> ref(&hint);
    button.onClick.Add([ref] {
        if (ref) ref->Clicked();
    }).Forget(); // the button goes with the hint button
    auto& ring = engine::StretchToParent(engine::MakeUiElement("ProgressBar", pivot, {0, 0}, {0, 0}));
    auto& bar = ring.gameObject().AddComponent<engine::Image>();
    bar.setSprite(engine::ShapeSprites::Ring(120, 10));
    bar.setType(engine::Image::Type::Filled);
    bar.setFillMethod(engine::Image::FillMethod::Radial360);
    bar.setColor(Color::FromBytes(0x6A, 0xAA, 0x64));
    bar.setRaycastTarget(false);
    auto& on = engine::MakeLabel("LightBulbOn", pivot, "?", {0, 0}, {120, 120}, 64, Color::white());
    on.setRaycastTarget(false);
    auto& onImage = engine::MakeUiElement("Glow", pivot, {0, 0}, {60, 60}).gameObject().AddComponent<engine::Image>();
    onImage.setSprite(engine::ShapeSprites::Circle(60));
    onImage.setColor(Color(1, 1, 1, 0.35f));
    onImage.setRaycastTarget(false);
    hint.visual = &visual.gameObject();
    hint.pivot = &pivot;
    hint.progressBar = &bar;
    hint.lightBulbOn = &onImage;
    hint.button = &button;
    // Injected before the row is set and before the creator learns of the button, so neither meets
    // one without its services.
    container.Inject(hint);
    hint.SetTargetRow(container.TryResolve<board::TargetWordDemonstrator>());
    if (auto creator = container.TryResolve<HintButtonCreator>())
        creator->SetButtons({engine::ObjectRef<BaseAppearingHintButton>(&hint)});
}

} // namespace

// Each call builds a new set of objects under levelCanvas, so a second call on the same canvas
// would leave two panels there. The returned reference belongs to the scene and is valid as long
// as the panel object exists.
BoosterPanelHandler& BuildBoosterPanel(engine::Transform& levelCanvas, core::DiContainer& container) {
    // The target booster raises the target row onto "Booster", above the screen's "UI".
    engine::SortingLayer::Add("UI");
    engine::SortingLayer::Add("Booster");
    if (auto flow = container.TryResolve<HintFlowHandler>()) flow->SetCanvas(levelCanvas.gameObject());
    BuildAnimations(levelCanvas, container);
    BuildAppearingHintButton(levelCanvas, container);

    auto& panelRect = engine::MakeUiElement("BoosterPanel", levelCanvas, {0, kTopY}, {5 * kButtonSize + 4 * kGap, kButtonSize});
    // The anchor is the canvas's top right corner and the pivot the panel's right edge at half
    // height. The right edge thus ends 24 inside the canvas and the middle of the row lies 62
    // below the top; half a button is 52, which leaves 10 free above.
    panelRect.SetAnchors({1, 1}, {1, 1});
    panelRect.setPivot({1, 0.5f});
    panelRect.setAnchoredPosition({-24, kTopY});
    auto& panel = panelRect.gameObject().AddComponent<BoosterPanelHandler>();
    // The centres lie evenly around the middle button: first is -(2 * 140) = -280, so i from 0 to
    // 4 gives -280, -140, 0, 140 and 280. The outer edges fall at -332 and 332, which matches the
    // width of 664.
    const float first = -(2 * (kButtonSize + kGap));
    auto x = [&](int i) { return first + static_cast<float>(i) * (kButtonSize + kGap); };
    // The order matters: the casts below expect HintBooster at 0, HammerBooster at 1, ArrowBooster
    // at 2, TargetBooster at 3 and SkipBooster at 4. static_cast checks nothing at run time, so a
    // change of order here must be matched there.
    std::vector<BoosterButtonBase*> buttons{
        &MakeBoosterButton<HintBooster>(panelRect, {"HintBooster", "?", Color::FromBytes(0xF2, 0xB8, 0x3B)}, x(0), board::BoosterType::Hint),
        &MakeBoosterButton<HammerBooster>(panelRect, {"HammerBooster", "\xE2\x9A\x92", Color::FromBytes(0x8A, 0x5A, 0x3C)}, x(1), board::BoosterType::Hammer),
        &MakeBoosterButton<ArrowBooster>(panelRect, {"ArrowBooster", "\xE2\x9E\xB5", Color::FromBytes(0xD9, 0x5B, 0x43)}, x(2), board::BoosterType::Arrow),
        &MakeBoosterButton<TargetBooster>(panelRect, {"TargetBooster", "\xE2\x97\x8E", Color::FromBytes(0x4A, 0x7F, 0xD9)}, x(3), board::BoosterType::Target),
        &MakeBoosterButton<SkipBooster>(panelRect, {"SkipBooster", "\xC2\xBB", Color::FromBytes(0x7A, 0x5C, 0xC4)}, x(4), board::BoosterType::Skip),
    };
    auto wallet = container.TryResolve<BoosterWallet>();
    for (auto* b : buttons) {
        container.Inject(*b);
        panel._boosters.emplace_back(b);
    }
    // Each reads its settings once, now.
    if (wallet) {
        static_cast<HintBooster*>(buttons[0])->SetBoosterData(As<board::HintBoosterData>(*wallet, board::BoosterType::Hint));
        static_cast<HammerBooster*>(buttons[1])->SetBoosterData(As<board::HammerBoosterData>(*wallet, board::BoosterType::Hammer));
        // The arrow's record is copied whole, with the fields that ArrowBoosterData adds to the
        // base. If the settings are null or of another class, the cast gives null and the button
        // keeps its default data.
        if (auto arrow = std::dynamic_pointer_cast<board::ArrowBoosterData>(wallet->Settings(board::BoosterType::Arrow)))
            static_cast<ArrowBooster*>(buttons[2])->SetBoosterData(*arrow);
        static_cast<TargetBooster*>(buttons[3])->SetBoosterData(As<board::TargetBoosterData>(*wallet, board::BoosterType::Target));
        static_cast<SkipBooster*>(buttons[4])->SetBoosterData(As<board::SkipBoosterData>(*wallet, board::BoosterType::Skip));
    }
    container.Inject(panel);
    auto levels = container.TryResolve<level::LevelService>();
    // A level below kBoosterPanelFirstLevelIndex, or no level service, leaves the panel inactive
    // and its buttons without Initialize, so this call adds no click handler and makes no initial
    // grant.
    const bool show = levels && levels->CurrentLevelNumber() >= kBoosterPanelFirstLevelIndex;
    panelRect.gameObject().SetActive(show);
    if (show)
        for (auto* b : buttons) b->Initialize();
    return panel;
}

} // namespace boosters
