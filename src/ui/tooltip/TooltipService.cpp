/*
 * Shows one tooltip at a time: finds or builds its object, fills it, places it beside a target and
 * animates it. Show copies the settings, resets all state through Initialize, sets the content and
 * starts ShowTask, which measures, places and animates; Close starts CloseTask, which animates
 * back and switches the object off. The flags showing_ and closing_ block Close during either
 * animation. One cancellation source covers the running task, so whoever cancels it and goes on
 * must also replace it and clear the flags. Positions count from the lower-left corner of the
 * tooltip's root.
 */
#include "ui/tooltip/TooltipService.h"

#include <vector>

#include "core/log/Log.h"
#include "core/tasks/Combinators.h"
#include "core/tasks/Waits.h"
#include "engine/assets/Sprite.h"
#include "engine/input/TouchInput.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "foundation/localization/LocalizationService.h"

namespace ui {

namespace {
// The anchors in their order; a bottom anchor tries them reversed.
constexpr Anchor kAnchors[] = {Anchor::TopLeft,    Anchor::TopCenter,    Anchor::TopRight,
                               Anchor::BottomLeft, Anchor::BottomCenter, Anchor::BottomRight};

// The arrow's x from the bubble's centre, ArrowOffsetX in from the side the anchor names. Were the
// offset 60, a 640 wide bubble would get -260 for a left anchor and 260 for a right one.
float ArrowX(Anchor anchor, float width) {
    switch (anchor) {
    case Anchor::TopLeft:
    case Anchor::BottomLeft:
        return TooltipService::ArrowOffsetX - width / 2;
    case Anchor::TopRight:
    case Anchor::BottomRight:
        return width / 2 - TooltipService::ArrowOffsetX;
    default:
        return 0;
    }
}

// The lower-left corner whatever the pivot: a 640 by 160 bubble at (260, 300) with pivot (0.25, 0)
// has its corner at (100, 300). Holds while the bubble's anchors coincide, as sizeDelta is then
// its size.
engine::Vector2 CornerOf(const engine::RectTransform& rt) {
    const auto size = rt.sizeDelta();
    const auto pivot = rt.pivot();
    return rt.anchoredPosition() - engine::Vector2{size.x * pivot.x, size.y * pivot.y};
}
} // namespace

TooltipService::~TooltipService() {
    Dispose();
}

void TooltipService::Construct(core::Optional<foundation::LocalizationService> localizationService) {
    localization_ = localizationService.Ptr();
}

void TooltipService::SetCanvas(engine::Canvas* canvas) {
    canvas_ = canvas;
    tooltipObject_.Reset();
}

TooltipObject* TooltipService::FindTooltipObject() {
    if (auto* object = tooltipObject_.Get()) return object;
    if (!engine::World::HasCurrent()) return nullptr;
    engine::Canvas* canvas = canvas_.Get();
    if (!canvas) {
        if (!ownCanvas_) {
            auto& go = engine::GameObject::Create("TooltipCanvas");
            auto& made = go.AddComponent<engine::Canvas>();
            made.setSortingOrder(DefaultCanvasSortingOrder);
            go.AddComponent<engine::CanvasScaler>();
            ownCanvas_ = &made;
        }
        canvas = ownCanvas_.Get();
    }
    auto* object = canvas->gameObject().GetComponentInChildren<TooltipObject>(true);
    if (!object) object = &BuildTooltipObject(canvas->transform());
    object->SetService(this);
    tooltipObject_ = object;
    return object;
}

void TooltipService::Show(const TooltipSettings& settings) {
    auto* object = FindTooltipObject();
    if (!object) {
        core::Log::Warning("Tooltip Object is NULL!");
        return;
    }
    // Must precede the next two calls, which read current_ instead of the argument.
    current_ = settings;
    Initialize();
    SetContent();
    if (auto* rt = dynamic_cast<engine::RectTransform*>(&object->transform())) {
        const auto size = rt->rect();
        screenWidth_ = size.width;
        screenHeight_ = size.height;
    }
    task_ = ShowTask(cts_.Token());
}

void TooltipService::Initialize() {
    auto* object = tooltipObject_.Get();
    initialized_ = true;
    fingerDown_.Reset();
    eventAdded_ = false;
    // A show or close still waiting is cancelled and leaves its flag raised, so both flags are
    // cleared below.
    if (!cts_.IsCancellationRequested()) cts_.Cancel();
    cts_ = core::CancellationTokenSource();
    object->Despawn();
    closing_ = false;
    showing_ = false;

    if (auto* blocker = object->raycastImage.Get()) blocker->setColor(current_.backgroundColor);
    const auto condition = current_.closeCondition;
    if (auto* front = object->frontRaycastButton.Get())
        front->gameObject().SetActive(condition == CloseCondition::ClickAnywhere);
    // Present for any condition but NoBlocker, so touches outside the bubble stop here, though
    // only ClickOutside lets this button close the tooltip.
    if (auto* back = object->backRaycastButton.Get()) {
        back->gameObject().SetActive(condition != CloseCondition::NoBlocker);
        back->setInteractable(condition == CloseCondition::ClickOutside);
    }
    if (auto* group = object->canvasGroup.Get()) group->setBlocksRaycasts(condition != CloseCondition::NoBlocker);
    if (auto* blocker = object->raycastImage.Get()) blocker->setRaycastTarget(condition != CloseCondition::NoBlocker);
    // With both buttons off, the next finger down anywhere closes the tooltip instead.
    if (condition == CloseCondition::NoBlocker && !eventAdded_) {
        eventAdded_ = true;
        fingerDown_ = engine::input::TouchInput::OnFingerDown().Add([this](const engine::input::Finger&) { OnFingerDown(); });
    }
}

void TooltipService::SetContent() {
    auto* object = tooltipObject_.Get();
    auto* label = object->textLabel.Get();
    auto* picture = object->image.Get();
    const auto show = [](engine::Component* c, bool on) {
        if (c) c->gameObject().SetActive(on);
    };
    switch (current_.contentType) {
    case ContentType::String:
    case ContentType::LocalizedString:
        if (label) {
            label->setFontSize(current_.textSize);
            // Without a localization service the text ID itself is shown.
            label->setText(current_.contentType == ContentType::String ? current_.text
                           : localization_ ? localization_->GetLocalizedString(current_.localizedTextID, "UI")
                                           : current_.localizedTextID);
        }
        show(label, true);
        show(picture, false);
        break;
    case ContentType::Sprite:
        if (picture) {
            picture->setSprite(current_.sprite);
            picture->setPreserveAspect(current_.preserveAspect);
            if (current_.setNativeSize) picture->SetNativeSize();
        }
        show(picture, true);
        show(label, false);
        break;
    case ContentType::Template:
        object->Spawn(current_);
        show(picture, false);
        show(label, false);
        break;
    }
}

// The lower-left corner that puts the arrow at the target's x. With the target at (500, 800), no
// offset, an appearOffsetY of 40 and a 640 by 160 bubble, TopCenter gives (180, 840) and
// BottomCenter (180, 600); below, the height is subtracted too because the corner is at the
// bubble's bottom.
engine::Vector2 TooltipService::AnchorPosition(Anchor anchor, engine::Vector2 size) const {
    const engine::Vector2 t = targetPoint_ + current_.offset;
    const float above = t.y + current_.appearOffsetY;
    const float below = t.y - current_.appearOffsetY - size.y;
    switch (anchor) {
    case Anchor::TopLeft:
        return {t.x - ArrowOffsetX, above};
    case Anchor::TopCenter:
        return {t.x - size.x / 2, above};
    case Anchor::TopRight:
        return {t.x - size.x + ArrowOffsetX, above};
    case Anchor::BottomLeft:
        return {t.x - ArrowOffsetX, below};
    case Anchor::BottomCenter:
        return {t.x - size.x / 2, below};
    case Anchor::BottomRight:
        return {t.x - size.x + ArrowOffsetX, below};
    }
    return t;
}

bool TooltipService::Fits(engine::Vector2 p, engine::Vector2 size) const {
    return p.x >= 0 && p.x + size.x <= screenWidth_ && p.y >= 0 && p.y + size.y <= screenHeight_;
}

// A bubble above its target uses the down arrow. Both are hidden first, as an earlier attempt may
// have left the other one on.
void TooltipService::ShowArrow(bool down, float x) {
    auto* object = tooltipObject_.Get();
    auto* up = object->upArrow.Get();
    auto* dn = object->downArrow.Get();
    if (up) up->gameObject().SetActive(false);
    if (dn) dn->gameObject().SetActive(false);
    if (auto* arrow = down ? dn : up) {
        arrow->gameObject().SetActive(true);
        arrow->setAnchoredPosition({x, arrow->anchoredPosition().y});
    }
}

// On false nothing has moved, so PlaceBubble can go on to the next anchor; force skips the test
// for its last resort.
bool TooltipService::TryAnchor(Anchor anchor, bool force) {
    auto* bubble = tooltipObject_->tooltip.Get();
    const auto size = bubble->sizeDelta();
    const auto position = AnchorPosition(anchor, size);
    if (!force && !Fits(position, size)) return false;
    bubble->setAnchoredPosition(position);
    ShowArrow(IsTopAnchor(anchor), ArrowX(anchor, size.x));
    return true;
}

// Sets the bubble flush with a side of the screen and slides the arrow to the target instead: with
// the bubble at x 0, 640 wide, and the target at 300, the arrow sits at 300 - 0 - 320 = -20. It
// moves both before testing, so after a false result another placement has to follow.
bool TooltipService::TryCustom(bool above) {
    auto* bubble = tooltipObject_->tooltip.Get();
    const auto size = bubble->sizeDelta();
    const engine::Vector2 t = targetPoint_ + current_.offset;
    const float x = targetPoint_.x > screenWidth_ ? screenWidth_ - size.x : 0;
    const float y = above ? t.y + current_.appearOffsetY : t.y - current_.appearOffsetY - size.y;
    bubble->setAnchoredPosition({x, y});
    const float arrowX = t.x - x - size.x / 2;
    ShowArrow(above, arrowX);
    const bool arrowInside = arrowX >= ArrowOffsetX - size.x / 2 && arrowX <= size.x / 2 - ArrowOffsetX;
    return arrowInside && Fits({x, y}, size);
}

// Tries the preferred anchor, then the others, those on the same side first: BottomLeft goes on
// with BottomRight, BottomCenter, TopRight, TopCenter and TopLeft. Next come the two custom
// places, and at last the preferred anchor even if it leaves the screen.
void TooltipService::PlaceBubble() {
    currentAnchor_ = current_.preferredAnchor;
    if (TryAnchor(currentAnchor_, false)) return;
    const bool reversed = !IsTopAnchor(currentAnchor_);
    for (int i = 0; i < 6; ++i) {
        const Anchor anchor = kAnchors[reversed ? 5 - i : i];
        if (anchor == currentAnchor_) continue;
        if (TryAnchor(anchor, false)) {
            currentAnchor_ = anchor;
            return;
        }
    }
    const bool above = IsTopAnchor(currentAnchor_);
    if (TryCustom(above) || TryCustom(!above)) return;
    TryAnchor(currentAnchor_, true);
}

core::Task<void> TooltipService::ShowTask(core::CancellationToken token) {
    auto* object = tooltipObject_.Get();
    auto* bubble = object->tooltip.Get();
    showing_ = true;
    // Invisible until placed; the start delay also passes with alpha 0.
    if (auto* group = object->canvasGroup.Get()) group->setAlpha(0);
    bubble->setLocalScale({1, 1, 1});
    // An earlier Animate left the pivot at the arrow, but placement expects the lower-left corner.
    bubble->setPivot({0, 0});
    object->transform().SetAsLastSibling();
    object->gameObject().SetActive(true);
    // Sizes the bubble to its new content now, since PlaceBubble reads sizeDelta a few lines on.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*bubble);

    const engine::Vector3 world = current_.target ? current_.target->position() : current_.position;
    const engine::Vector3 local = object->transform().InverseTransformPoint(world);
    // Moves the origin from the root's centre to its lower-left corner: on a 1080 by 1920 screen
    // the local point (0, 0) becomes (540, 960).
    targetPoint_ = {local.x + screenWidth_ / 2, local.y + screenHeight_ / 2};
    PlaceBubble();
    placed_ = bubble->anchoredPosition();
    try {
        if (current_.startDelay > 0) co_await core::Tasks::Delay(current_.startDelay, token);
        if (current_.isAnimated) {
            co_await Animate(true, token);
        } else if (auto* group = object->canvasGroup.Get()) {
            group->setAlpha(1);
        }
        // Close refuses while this is set, so it must fall before the automatic close; a delay of
        // 0 leaves the tooltip open.
        showing_ = false;
        if (current_.autoCloseDelay > 0) {
            co_await core::Tasks::Delay(current_.autoCloseDelay, token);
            Close();
        }
    } catch (const core::OperationCanceledException&) {
    }
}

core::Task<void> TooltipService::Animate(bool appear, core::CancellationToken token) {
    auto* object = tooltipObject_.Get();
    auto* bubble = object->tooltip.Get();
    const auto size = bubble->sizeDelta();
    // The pivot moves to the arrow's base, the bubble staying where it is.
    auto* up = object->upArrow.Get();
    const bool upActive = up && up->gameObject().activeSelf();
    auto* arrow = upActive ? up : object->downArrow.Get();
    const float arrowX = arrow ? arrow->anchoredPosition().x : 0;
    const engine::Vector2 corner = CornerOf(*bubble);
    // Scaling then grows out of the arrow: an arrowX of -260 in a 640 wide bubble gives (-260 +
    // 320) / 640 = 0.09375.
    const engine::Vector2 pivot{size.x > 0 ? (arrowX + size.x / 2) / size.x : 0.5f, upActive ? 1.0f : 0.0f};
    bubble->setPivot(pivot);
    const engine::Vector2 pivotOffset{size.x * pivot.x, size.y * pivot.y};
    const engine::Vector2 placedAtPivot = placed_ + pivotOffset;
    bubble->setAnchoredPosition(corner + pivotOffset);
    // The slide starts with the bubble's near edge level with the target: its bottom for a top
    // anchor, its top for a bottom one.
    const float slideY = IsTopAnchor(currentAnchor_) ? targetPoint_.y : targetPoint_.y - size.y;
    const engine::Vector2 slideStart = engine::Vector2{placed_.x, slideY} + pivotOffset;

    auto ease = [appear](const AnimSettings& s) { return appear ? s.appearEase : s.disappearEase; };
    std::vector<core::Task<void>> running;
    auto* group = object->canvasGroup.Get();
    if (current_.fadeAnim && group) {
        group->setAlpha(appear ? 0.0f : 1.0f);
        running.push_back(engine::DOFade(*group, appear ? 1.0f : 0.0f, current_.fadeSettings.duration)
                              .SetDelay(current_.fadeSettings.delay)
                              .SetEase(ease(current_.fadeSettings))
                              .ToTask(token));
    } else if (group) {
        // ShowTask set the alpha to 0, so without a fade the bubble has to be made visible here.
        group->setAlpha(1);
    }
    if (current_.positionAnim) {
        bubble->setAnchoredPosition(appear ? slideStart : placedAtPivot);
        running.push_back(engine::DOAnchorPos(*bubble, appear ? placedAtPivot : slideStart,
                                              current_.positionSettings.duration)
                              .SetDelay(current_.positionSettings.delay)
                              .SetEase(ease(current_.positionSettings))
                              .ToTask(token));
    }
    if (current_.scaleAnim) {
        bubble->setLocalScale(appear ? engine::Vector3{0, 0, 0} : engine::Vector3{1, 1, 1});
        running.push_back(engine::DOScale(*bubble, appear ? 1.0f : 0.0f, current_.scaleSettings.duration)
                              .SetDelay(current_.scaleSettings.delay)
                              .SetEase(ease(current_.scaleSettings))
                              .ToTask(token));
    } else {
        bubble->setLocalScale({1, 1, 1});
    }
    co_await core::Tasks::WhenAll(std::move(running));
}

// Ignored while the tooltip is still appearing, start delay included, while it is already closing,
// and when it isn't shown.
void TooltipService::Close() {
    if (closing_ || showing_) return;
    auto* object = tooltipObject_.Get();
    if (!object || !object->gameObject().activeSelf()) return;
    task_ = CloseTask(cts_.Token());
}

core::Task<void> TooltipService::CloseTask(core::CancellationToken token) {
    closing_ = true;
    try {
        if (current_.isAnimated) {
            co_await Animate(false, token);
        } else if (auto* group = tooltipObject_->canvasGroup.Get()) {
            group->setAlpha(0);
        }
    } catch (const core::OperationCanceledException&) {
        // Left closing until the next show.
        co_return;
    }
    // Fetched again, as the object may have been destroyed during the animation.
    auto* object = tooltipObject_.Get();
    if (!object) co_return;
    if (current_.contentType == ContentType::Template) object->Despawn();
    object->gameObject().SetActive(false);
    closing_ = false;
}

// Unlike Close, this works during the appearance: it cancels the running task and clears the flags
// so that Close goes ahead. The fresh source matters, since with the cancelled token the closing
// animation would stop at once and leave the tooltip up.
void TooltipService::OnFingerDown() {
    if (!initialized_) return;
    fingerDown_.Reset();
    eventAdded_ = false;
    if (!cts_.IsCancellationRequested()) cts_.Cancel();
    cts_ = core::CancellationTokenSource();
    closing_ = false;
    showing_ = false;
    Close();
}

// Also true during the start delay and the closing animation, as the object is active throughout.
bool TooltipService::IsShowing() const {
    auto* object = tooltipObject_.Get();
    return object && object->gameObject().activeSelf();
}

// May run twice, as the destructor calls it too; the second time finds the source cancelled and no
// object.
void TooltipService::Dispose() {
    if (!cts_.IsCancellationRequested()) cts_.Cancel();
    fingerDown_.Reset();
    eventAdded_ = false;
    initialized_ = false;
    // Its buttons call back into the service: it must not outlive it.
    if (auto* object = tooltipObject_.Get()) {
        object->SetService(nullptr);
        if (ownCanvas_) engine::Object::DestroyImmediate(object->gameObject());
    }
    tooltipObject_.Reset();
}

} // namespace ui
