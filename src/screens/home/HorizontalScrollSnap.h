#pragma once
// A horizontal pager over a scroll view: the content's children are pages one view wide, side by
// side. A drag moves the strip with the finger; when it ends the strip glides to the nearest page, or
// to the next one in the drag's direction when the drag covered `swipeThreshold` of a page. GoToScreen
// glides to a page. onSelectionPageChanged reports the page the strip settled on when it differs from
// the last one. The strip stops at both ends (no wrap).
#include "core/events/Event.h"
#include "engine/ui/widgets/ScrollRect.h"

namespace screens {

class HorizontalScrollSnap : public engine::ScrollRect {
public:
    float snapSmoothTime = 0.12f;
    // The part of a page a drag must cover to turn the page.
    float swipeThreshold = 0.15f;

    core::Event<int> onSelectionPageChanged;

    HorizontalScrollSnap();

    int PageCount() const;
    // The page the strip stands on (or glides to).
    int CurrentPage() const { return currentPage_; }
    int TargetPage() const { return targetPage_; }
    bool IsGliding() const { return gliding_; }
    float PageWidth() const;

    // Glides to the page (clamped to the pages there are).
    void GoToScreen(int page);
    // Lays the pages out side by side and puts the strip on the target page at once, without a report.
    void UpdateLayout();

    // The page a drag ends on that moved the strip from `startX` to `endX` (content x; the strip moves
    // left to show a page further right), starting on `startPage`.
    static int PageAfterDrag(int startPage, float startX, float endX, float pageWidth, int pageCount,
                             float threshold);

    void OnBeginDrag(engine::input::PointerEventData& eventData) override;
    void OnEndDrag(engine::input::PointerEventData& eventData) override;

protected:
    void Update() override;

private:
    float ContentXOf(int page) const;

    int currentPage_ = 0;
    int targetPage_ = 0;
    bool gliding_ = false;
    float glideVelocity_ = 0;
    float dragStartX_ = 0;
    int dragStartPage_ = 0;
};

} // namespace screens
