/*
 * Settles an endless strip on one page after a drag: releasing starts a glide that brings the
 * child nearest the viewport's centre onto it, then the indicator is told which page that is. A
 * new drag, a change of children or destruction cancels the glide. Because wrapping keeps
 * reordering the siblings, their order is recorded once per layout, and page numbers are counted
 * in that record from the child centred at that time.
 */
#include "ui/scroll/InfiniteScrollSnap.h"

#include <cmath>
#include <limits>

#include "core/tasks/Waits.h"
#include "engine/loop/FrameLoop.h"
#include "engine/math/SmoothDamp.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "ui/scroll/ScrollIndicator.h"

namespace ui {

void InfiniteScrollSnap::OnDrag(engine::input::PointerEventData& eventData) {
    InfiniteScroll::OnDrag(eventData);
    if (HasMultipleElements() && isSnapping) CancelSnap();
}

void InfiniteScrollSnap::OnEndDrag(engine::input::PointerEventData& eventData) {
    InfiniteScroll::OnEndDrag(eventData);
    if (HasMultipleElements()) StartSnap();
}

void InfiniteScrollSnap::StartSnap() {
    // The old glide is cancelled first, so that two never pull the content towards different
    // targets.
    CancelSnap();
    snapRoutine_ = core::CancellationTokenSource();
    snapTask_ = SnapRoutine(snapRoutine_.Token());
}

void InfiniteScrollSnap::CancelSnap() {
    if (!snapRoutine_.IsCancellationRequested()) snapRoutine_.Cancel();
    // A cancelled routine returns without clearing the flag, so it is cleared here.
    isSnapping = false;
}

void InfiniteScrollSnap::OnDestroy() {
    CancelSnap();
    InfiniteScroll::OnDestroy();
}

engine::RectTransform* InfiniteScrollSnap::NearestChild() const {
    auto* content = this->content();
    if (!content || !viewport() || content->childCount() < 2) return nullptr;
    const auto view = viewRect().rect();
    // Measured from xMin because the rect's origin is its pivot: a view 600 wide with pivot 0 has
    // its centre at 300.
    const engine::Vector2 centre{view.xMin() + view.width / 2, view.yMin() + view.height / 2};
    engine::RectTransform* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (int i = 0; i < content->childCount(); ++i) {
        auto* child = dynamic_cast<engine::RectTransform*>(&content->GetChild(i));
        if (!child) continue;
        const auto p = InViewport(*child);
        const float distance = horizontal() ? std::fabs(centre.x - p.x) : std::fabs(centre.y - p.y);
        // The earlier sibling wins a tie.
        if (distance < best) {
            best = distance;
            nearest = child;
        }
    }
    return nearest;
}

engine::Vector2 InfiniteScrollSnap::ComputeSnapTarget() const {
    auto* content = this->content();
    if (!content) return {};
    auto position = content->anchoredPosition();
    auto* nearest = NearestChild();
    if (!nearest) return position;
    const auto view = viewRect().rect();
    const engine::Vector2 centre{view.xMin() + view.width / 2, view.yMin() + view.height / 2};
    const auto p = InViewport(*nearest);
    // The content moves by what separates the child from the centre: with centre.x 0 and p.x 40,
    // position.x changes by -40.
    if (horizontal())
        position.x += centre.x - p.x;
    else
        position.y += centre.y - p.y;
    return position;
}

int InfiniteScrollSnap::GetCurrentOriginalIndex() const {
    if (!content() || !viewport() || originalPageOrder.empty()) return 0;
    auto* nearest = NearestChild();
    for (int i = 0; i < static_cast<int>(originalPageOrder.size()); ++i)
        if (originalPageOrder[i].Get() == nearest) return i;
    return 0;
}

int InfiniteScrollSnap::GetActivePageIndex() const {
    // Counts from the child centred at layout, which is page 0. With five pages and centre index
    // 2, index 0 gives (0 + 5 - 2) % 5 = 3. Adding pageCount keeps the sum from going negative,
    // and the zero test avoids a modulo by zero.
    const int sum = GetCurrentOriginalIndex() + pageCount - centerPageOriginalIndex;
    return pageCount == 0 ? sum : sum % pageCount;
}

void InfiniteScrollSnap::ShowActivePage() {
    if (auto* indicator = scrollIndicator.Get(); indicator && pageCount > 0)
        indicator->UpdateIndicator(GetActivePageIndex());
}

core::Task<void> InfiniteScrollSnap::SnapRoutine(core::CancellationToken token) {
    auto* content = this->content();
    if (!content || content->childCount() < 2) co_return;
    isSnapping = true;
    // The glide replaces whatever speed the drag left.
    StopMovement();
    const auto target = ComputeSnapTarget();
    // SmoothDamp keeps its speed here from one frame to the next, so it must outlive the loop
    // body.
    engine::Vector2 velocity{};
    try {
        while (true) {
            content = this->content();
            if (!content) co_return;
            const auto now = content->anchoredPosition();
            const auto gap = target - now;
            if (std::sqrt(gap.x * gap.x + gap.y * gap.y) <= 0.1f) break;
            const float dt = static_cast<float>(engine::Time::deltaTime());
            const engine::Vector2 next{engine::SmoothDamp(now.x, target.x, velocity.x, snapSmoothTime, dt),
                                       engine::SmoothDamp(now.y, target.y, velocity.y, snapSmoothTime, dt)};
            content->setAnchoredPosition(next);
            co_await core::Tasks::NextFrame(token);
        }
    } catch (const core::OperationCanceledException&) {
        co_return;
    }
    // The loop stops within 0.1 of the target; this closes the rest.
    content->setAnchoredPosition(target);
    isSnapping = false;
    ShowActivePage();
}

void InfiniteScrollSnap::OnContentChildrenChanged() {
    setMovementType(HasMultipleElements() ? MovementType::Unrestricted : MovementType::Elastic);
    pageCount = content() ? content()->childCount() : 0;
    if (auto* indicator = scrollIndicator.Get()) indicator->SetIndicatorCount(pageCount);
    // While inactive, only the movement type, the count and the indicator are brought up to date;
    // no layout is started.
    if (gameObject().activeInHierarchy()) {
        CancelSnap();
        RestartLayoutRoutine();
    }
}

core::Task<void> InfiniteScrollSnap::UpdateLayoutRoutine(core::CancellationToken token) {
    try {
        co_await BaseLayoutRoutine(token);
        auto* content = this->content();
        if (!content || content->childCount() < 2) co_return;
        pageCount = content->childCount();
        // Recorded after the base routine has rotated the children. A child that is no
        // RectTransform still gets an empty entry, so indices match sibling positions.
        originalPageOrder.clear();
        for (int i = 0; i < content->childCount(); ++i)
            originalPageOrder.emplace_back(dynamic_cast<engine::RectTransform*>(&content->GetChild(i)));
        if (auto* indicator = scrollIndicator.Get()) indicator->SetIndicatorCount(pageCount);
        co_await core::Tasks::NextFrame(token);
        if (auto* c = this->content()) c->setAnchoredPosition(ComputeSnapTarget());
        // Taken after the content was moved, so it names the centred child, which
        // GetActivePageIndex maps to 0, the page shown next.
        centerPageOriginalIndex = GetCurrentOriginalIndex();
        if (auto* indicator = scrollIndicator.Get()) indicator->UpdateIndicator(0);
    } catch (const core::OperationCanceledException&) {
    }
}

} // namespace ui
