#pragma once
// A looping scroll view with pages: when a drag ends, the content glides (a critically damped spring)
// until the child nearest the view's centre is centred, and the optional indicator shows which page
// that is. After every layout the centred child is page 0 and pages count up in sibling order from it.
// A drag that starts during a glide stops it; the glide restarts when the drag ends.
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/ObjectRef.h"
#include "engine/ui/RectTransform.h"
#include "ui/scroll/InfiniteScroll.h"

namespace ui {

class ScrollIndicator;

class InfiniteScrollSnap : public InfiniteScroll {
public:
    float snapSmoothTime = 0.2f;
    engine::ObjectRef<ScrollIndicator> scrollIndicator;

    void OnDrag(engine::input::PointerEventData& eventData) override;
    void OnEndDrag(engine::input::PointerEventData& eventData) override;

    void StartSnap();
    void CancelSnap();
    bool IsSnapping() const { return isSnapping; }
    // The content position that centres the nearest child (the current one when there is none).
    engine::Vector2 ComputeSnapTarget() const;
    int GetCurrentOriginalIndex() const;
    int GetActivePageIndex() const;
    int PageCount() const { return pageCount; }

    void OnContentChildrenChanged() override;

protected:
    core::Task<void> UpdateLayoutRoutine(core::CancellationToken token) override;
    void OnDestroy() override;

private:
    engine::RectTransform* NearestChild() const;
    core::Task<void> SnapRoutine(core::CancellationToken token);
    void ShowActivePage();

    bool isSnapping = false;
    core::CancellationTokenSource snapRoutine_;
    core::Task<void> snapTask_;
    int pageCount = 0;
    std::vector<engine::ObjectRef<engine::RectTransform>> originalPageOrder;
    int centerPageOriginalIndex = 0;
};

} // namespace ui
