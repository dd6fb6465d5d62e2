/*
 * Turns drags and page requests into a glide of the content strip that ends exactly on a page.
 * OnEndDrag and GoToScreen only choose the target and start the glide; Update moves the strip and,
 * on arrival, makes the target the current page and reports it. The current page therefore lags
 * behind the target during a glide. Page positions are computed from the view's width, so
 * UpdateLayout has to run again when that width or the number of pages changes.
 */
#include "screens/home/HorizontalScrollSnap.h"

#include <algorithm>
#include <cmath>

#include "engine/loop/FrameLoop.h"
#include "engine/math/SmoothDamp.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace screens {

HorizontalScrollSnap::HorizontalScrollSnap() {
    setHorizontal(true);
    setVertical(false);
    // The glide in Update is what moves the strip after a drag; the scroll view's own momentum
    // would compete with it.
    setInertia(false);
    setMovementType(MovementType::Clamped);
}

int HorizontalScrollSnap::PageCount() const {
    auto* strip = content();
    return strip ? strip->childCount() : 0;
}

float HorizontalScrollSnap::PageWidth() const { return viewRect().rect().width; }

float HorizontalScrollSnap::ContentXOf(int page) const { return -static_cast<float>(page) * PageWidth(); }

void HorizontalScrollSnap::UpdateLayout() {
    auto* strip = content();
    if (!strip) return;
    const float width = PageWidth();
    const int count = PageCount();
    // Anchored and pivoted at the left edge, so an anchored x of 0 shows page 0 and the size
    // delta's x is the whole width.
    strip->SetAnchors({0, 0}, {0, 1});
    strip->setPivot({0, 0.5f});
    strip->setSizeDelta({width * static_cast<float>(count), 0});
    for (int i = 0; i < count; ++i) {
        auto* page = dynamic_cast<engine::RectTransform*>(&strip->GetChild(i));
        if (!page) continue;
        page->SetAnchors({0, 0}, {0, 1});
        page->setPivot({0.5f, 0.5f});
        page->setSizeDelta({width, 0});
        // The page's pivot is its centre, hence the half: with a width of 1000, page 1 is centred
        // at 1500.
        page->setAnchoredPosition({width * (static_cast<float>(i) + 0.5f), 0});
    }
    // The inner max keeps the upper bound at 0 for an empty strip, since std::clamp needs a low
    // bound that is not above the high one.
    targetPage_ = std::clamp(targetPage_, 0, std::max(0, count - 1));
    currentPage_ = targetPage_;
    gliding_ = false;
    glideVelocity_ = 0;
    strip->setAnchoredPosition({ContentXOf(targetPage_), 0});
}

void HorizontalScrollSnap::GoToScreen(int page) {
    const int count = PageCount();
    if (count == 0) return;
    targetPage_ = std::clamp(page, 0, count - 1);
    gliding_ = true;
}

int HorizontalScrollSnap::PageAfterDrag(int startPage, float startX, float endX, float pageWidth, int pageCount,
                                        float threshold) {
    if (pageCount <= 0 || pageWidth <= 0) return 0;
    const float moved = endX - startX; // the strip moves left to show a page on the right
    int page = startPage;
    // With a width of 1000 and a threshold of 0.15, a move of -100 stays on the start page. A move
    // of -200 rounds to 0 pages but is raised to 1, and -1600 rounds to 2.
    if (moved <= -threshold * pageWidth)
        page = startPage + std::max(1, static_cast<int>(std::lround(-moved / pageWidth)));
    else if (moved >= threshold * pageWidth)
        page = startPage - std::max(1, static_cast<int>(std::lround(moved / pageWidth)));
    return std::clamp(page, 0, pageCount - 1);
}

void HorizontalScrollSnap::OnBeginDrag(engine::input::PointerEventData& eventData) {
    ScrollRect::OnBeginDrag(eventData);
    gliding_ = false;
    glideVelocity_ = 0;
    dragStartPage_ = currentPage_;
    if (auto* strip = content()) dragStartX_ = strip->anchoredPosition().x;
}

void HorizontalScrollSnap::OnEndDrag(engine::input::PointerEventData& eventData) {
    // Read before the base class ends the drag, after which dragging() could no longer tell that
    // one was under way.
    const bool wasDragging = dragging();
    ScrollRect::OnEndDrag(eventData);
    auto* strip = content();
    if (!wasDragging || !strip) return;
    GoToScreen(PageAfterDrag(dragStartPage_, dragStartX_, strip->anchoredPosition().x, PageWidth(), PageCount(),
                             swipeThreshold));
}

void HorizontalScrollSnap::Update() {
    ScrollRect::Update();
    auto* strip = content();
    if (!gliding_ || !strip || dragging()) return;
    const float target = ContentXOf(targetPage_);
    const float now = strip->anchoredPosition().x;
    float next = target;
    // Within half a unit, next stays equal to the target, which lets the exact comparison below
    // succeed and end the glide.
    if (std::fabs(target - now) > 0.5f) {
        // Unscaled time keeps the pager moving while the game's time scale is 0.
        const float dt = static_cast<float>(engine::Time::unscaledDeltaTime());
        next = engine::SmoothDamp(now, target, glideVelocity_, snapSmoothTime, dt);
    }
    strip->setAnchoredPosition({next, strip->anchoredPosition().y});
    if (next != target) return;
    gliding_ = false;
    glideVelocity_ = 0;
    if (currentPage_ == targetPage_) return;
    // Stored before the event, so a listener that reads CurrentPage gets the new page and one that
    // calls GoToScreen starts a fresh glide.
    currentPage_ = targetPage_;
    onSelectionPageChanged.Invoke(currentPage_);
}

} // namespace screens
