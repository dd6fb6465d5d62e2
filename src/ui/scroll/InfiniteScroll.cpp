/*
 * Makes a strip endless by moving its own children instead of copying them. A layout group places
 * the children, is switched off, and half of them are rotated to the front; from then on each
 * scroll event compares the content's position with the previous one and refills the end where a
 * gap opens. Sibling order and position change in the same step, so the first and last child stay
 * the ends of the strip. Layout spans frames in a cancellable task, and a newer change of children
 * replaces the running one.
 */
#include "ui/scroll/InfiniteScroll.h"

#include <cmath>

#include "core/log/Log.h"
#include "core/tasks/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "ui/scroll/ChildrenChangedListener.h"
#include "ui/scroll/ScrollHelpers.h"

namespace ui {

namespace {
struct Edges {
    float left, right, top, bottom;
};

float Width(const engine::RectTransform& rt) {
    return rt.rect().width;
}
float Height(const engine::RectTransform& rt) {
    return rt.rect().height;
}

// Edges around a point that stands for the child's pivot.
Edges EdgesAt(const engine::RectTransform& child, engine::Vector2 p) {
    // y points up, so the top edge adds to p.y. With width 100, pivot.x 0.25 and p.x 10, left is
    // 10 - 25 = -15 and right 10 + 75 = 85. Sizes are unscaled, so p must be in a space of the
    // child's own scale.
    const auto pivot = child.pivot();
    const float w = Width(child), h = Height(child);
    return {p.x - w * pivot.x, p.x + w * (1 - pivot.x), p.y + h * (1 - pivot.y), p.y - h * pivot.y};
}

// A null group counts as not horizontal, since dynamic_cast of null gives null; callers that must
// tell the two apart test the reference themselves.
bool IsHorizontalGroup(const engine::HorizontalOrVerticalLayoutGroup* group) {
    return dynamic_cast<const engine::HorizontalLayoutGroup*>(group) != nullptr;
}
} // namespace

void InfiniteScroll::Awake() {
    prevHorizontal_ = horizontal();
    prevVertical_ = vertical();
    // Assigned, not added: Start runs this again when the content came after creation.
    scrolled_ = onValueChanged.Add([this](engine::Vector2) { OnScrollMoved(); });
    auto* content = this->content();
    if (!content) return;
    auto* listener = content->gameObject().GetComponent<ChildrenChangedListener>();
    if (!listener) listener = &content->gameObject().AddComponent<ChildrenChangedListener>();
    listener_ = listener;
    childrenChanged_ = listener->onChildrenChangedEvent.Add([this] { OnContentChildrenChanged(); });
}

void InfiniteScroll::OnDestroy() {
    StopLayoutRoutine();
}

bool InfiniteScroll::HasMultipleElements() const {
    auto* content = this->content();
    return content && content->childCount() > 1;
}

engine::HorizontalOrVerticalLayoutGroup& InfiniteScroll::TakeOrAddLayoutGroup() {
    auto* content = this->content();
    // A group taken earlier is returned even while disabled, its usual state outside layout.
    // Without one, the content is dereferenced below and must not be null.
    if (auto* group = layoutGroup_.Get()) return *group;
    engine::HorizontalOrVerticalLayoutGroup* group = nullptr;
    // There is no break, so the last enabled candidate wins; disabled groups are passed over.
    for (auto* candidate : content->gameObject().GetComponents<engine::HorizontalOrVerticalLayoutGroup>())
        if (candidate->enabled()) group = candidate;
    if (!group) {
        if (horizontal())
            group = &content->gameObject().AddComponent<engine::HorizontalLayoutGroup>();
        else
            group = &content->gameObject().AddComponent<engine::VerticalLayoutGroup>();
        group->setChildAlignment(engine::TextAnchor::MiddleCenter);
    }
    layoutGroup_ = group;
    return *group;
}

void InfiniteScroll::Start() {
    if (!content()) return;
    if (!listener_) Awake();
    TakeOrAddLayoutGroup();
    startTask_ = StartRoutine(GetCancellationTokenOnDestroy());
}

core::Task<void> InfiniteScroll::StartRoutine(core::CancellationToken token) {
    try {
        co_await core::Tasks::NextFrame(token);
    } catch (const core::OperationCanceledException&) {
        co_return;
    }
    // The group goes off before Rotate, because an enabled group would lay the children out again
    // and overwrite positions set by hand.
    if (auto* group = layoutGroup_.Get()) group->setEnabled(false);
    Rotate();
}

void InfiniteScroll::Rotate() {
    if (!HasMultipleElements()) return;
    // Half the strip goes in front, so the original first child has neighbours on both sides: A B
    // C D E gets 5 / 2 = 2 moves and becomes D E A B C.
    const int rotations = content()->childCount() / 2;
    for (int i = 0; i < rotations; ++i)
        SetLastChildToFront();
}

void InfiniteScroll::OnContentChildrenChanged() {
    setMovementType(HasMultipleElements() ? MovementType::Unrestricted : MovementType::Elastic);
    RestartLayoutRoutine();
}

void InfiniteScroll::StopLayoutRoutine() {
    if (!layoutRoutine_.IsCancellationRequested()) layoutRoutine_.Cancel();
}

void InfiniteScroll::RestartLayoutRoutine() {
    StopLayoutRoutine();
    if (!content()) return;
    // A cancelled source stays cancelled, so each run needs its own. The call below is virtual, so
    // a derived class's routine is what starts here.
    layoutRoutine_ = core::CancellationTokenSource();
    layoutTask_ = UpdateLayoutRoutine(layoutRoutine_.Token());
}

core::Task<void> InfiniteScroll::UpdateLayoutRoutine(core::CancellationToken token) {
    return BaseLayoutRoutine(std::move(token));
}

core::Task<void> InfiniteScroll::BaseLayoutRoutine(core::CancellationToken token) {
    auto* content = this->content();
    if (!content) co_return;
    auto& group = TakeOrAddLayoutGroup();
    group.setEnabled(true);
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    engine::Canvas::ForceUpdateCanvases();
    // A cancellation raised by this wait is not caught here: it skips the switch-off and the
    // rotation and reaches whoever awaits this routine.
    co_await core::Tasks::WaitForEndOfFrame(token);
    if (auto* g = layoutGroup_.Get()) g->setEnabled(false);
    Rotate();
    if (auto* c = this->content()) prevContentPos_ = c->anchoredPosition();
}

engine::Vector2 InfiniteScroll::InViewport(engine::RectTransform& child) const {
    const auto p = viewRect().InverseTransformPoint(child.position());
    return {p.x, p.y};
}

void InfiniteScroll::SetLastChildToFront() {
    auto* content = this->content();
    auto* first = content ? GetFirstRectChild(*content) : nullptr;
    auto* last = content ? GetLastRectChild(*content) : nullptr;
    if (!first || !last || first == last) return;
    const float spacing = layoutGroup_ ? layoutGroup_->spacing() : 0;
    const auto f = first->anchoredPosition();
    auto l = last->anchoredPosition();
    if (horizontal()) {
        // Goes from the first child's pivot to its left edge, over the spacing, then to the last
        // child's pivot. With f.x 0, both widths 100, pivots 0.5 and spacing 10, l.x is 0 - 50 -
        // 50 - 10 = -110. Both are anchored positions, so the two children need the same anchors.
        l.x = f.x - Width(*first) * first->pivot().x - Width(*last) * (1 - last->pivot().x) - spacing;
        l.y = f.y;
    } else {
        l.y = f.y + Height(*first) * (1 - first->pivot().y) + Height(*last) * last->pivot().y + spacing;
    }
    last->setAnchoredPosition(l);
    last->SetAsFirstSibling();
}

void InfiniteScroll::SetFirstChildToBack() {
    auto* content = this->content();
    auto* first = content ? GetFirstRectChild(*content) : nullptr;
    auto* last = content ? GetLastRectChild(*content) : nullptr;
    if (!first || !last || first == last) return;
    const float spacing = layoutGroup_ ? layoutGroup_->spacing() : 0;
    const auto l = last->anchoredPosition();
    auto f = first->anchoredPosition();
    if (horizontal())
        f.x = l.x + Width(*last) * (1 - last->pivot().x) + Width(*first) * first->pivot().x + spacing;
    else
        f.y = l.y - Height(*last) * last->pivot().y - Height(*first) * (1 - first->pivot().y) - spacing;
    first->setAnchoredPosition(f);
    first->SetAsLastSibling();
}

namespace {
// Repeats `move` while `edge` stays on the wrong side of `limit`; stops as soon as a step makes no
// progress (children without size) and after the step bound.
template <typename Edge, typename Move>
void Wrap(Edge edge, bool (*wrong)(float, float), float limit, Move move, const char* name) {
    float before = edge();
    int steps = 0;
    // The edge is asked for again after each move, because another child is at that end by then.
    // Callers return the limit itself when there is no child, which ends the loop since both
    // comparisons are strict.
    while (wrong(before, limit)) {
        if (++steps > InfiniteScroll::MaxWrapSteps) {
            core::Log::WarningF("InfiniteScroll: {} stopped after {} steps", name, InfiniteScroll::MaxWrapSteps);
            return;
        }
        move();
        const float after = edge();
        if (std::fabs(after - before) < 1e-4f) return;
        before = after;
    }
}
bool Greater(float a, float b) {
    return a > b;
}
bool Less(float a, float b) {
    return a < b;
}
} // namespace

void InfiniteScroll::WrapToLeft() {
    auto& content = *this->content();
    // A gap shows when the first child's left edge lies right of the view's. With the limit at
    // -300, the edge at -250, width 100 and spacing 10, one move brings the edge to -250 - 10 -
    // 100 = -360 and the loop ends.
    const float limit = viewRect().rect().xMin();
    auto edge = [&] {
        auto* first = GetFirstRectChild(content);
        return first ? EdgesAt(*first, InViewport(*first)).left : limit;
    };
    Wrap(edge, Greater, limit, [this] { SetLastChildToFront(); }, "WrapToLeft");
}

void InfiniteScroll::WrapToRight() {
    auto& content = *this->content();
    const float limit = viewRect().rect().xMax();
    auto edge = [&] {
        auto* last = GetLastRectChild(content);
        return last ? EdgesAt(*last, InViewport(*last)).right : limit;
    };
    Wrap(edge, Less, limit, [this] { SetFirstChildToBack(); }, "WrapToRight");
}

void InfiniteScroll::WrapToTop() {
    auto& content = *this->content();
    const float limit = viewRect().rect().yMax();
    auto edge = [&] {
        auto* first = GetFirstRectChild(content);
        return first ? EdgesAt(*first, InViewport(*first)).top : limit;
    };
    Wrap(edge, Less, limit, [this] { SetLastChildToFront(); }, "WrapToTop");
}

void InfiniteScroll::WrapToBottom() {
    auto& content = *this->content();
    // Rising content uncovers the bottom, so the topmost child moves down until the last one's
    // bottom edge is at or below yMin.
    const float limit = viewRect().rect().yMin();
    auto edge = [&] {
        auto* last = GetLastRectChild(content);
        return last ? EdgesAt(*last, InViewport(*last)).bottom : limit;
    };
    Wrap(edge, Greater, limit, [this] { SetFirstChildToBack(); }, "WrapToBottom");
}

void InfiniteScroll::OnScrollMoved() {
    if (!HasMultipleElements()) return;
    auto* content = this->content();
    const auto now = content->anchoredPosition();
    // The group's type picks the axis, not horizontal(): the flags may already have changed while
    // the children still lie along the old axis, until UpdateAxis runs.
    if (IsHorizontalGroup(layoutGroup_.Get())) {
        if (now.x > prevContentPos_.x)
            WrapToLeft();
        else if (now.x < prevContentPos_.x)
            WrapToRight();
    } else if (layoutGroup_) {
        if (now.y > prevContentPos_.y)
            WrapToBottom();
        else if (now.y < prevContentPos_.y)
            WrapToTop();
    }
    prevContentPos_ = content->anchoredPosition();
}

void InfiniteScroll::Update() {
    UpdateAxis();
}

void InfiniteScroll::UpdateAxis() {
    if (!HasMultipleElements() || !layoutGroup_) return;
    bool h = horizontal(), v = vertical();
    // Both on means the other axis was just added, so the previous pair is inverted: (true, false)
    // becomes (false, true).
    if (h && v) {
        h = !prevHorizontal_;
        v = !prevVertical_;
    }
    if (!h && !v) {
        h = prevHorizontal_;
        v = prevVertical_;
    }
    setHorizontal(h);
    setVertical(v);
    const bool groupHorizontal = IsHorizontalGroup(layoutGroup_.Get());
    const bool needed = (v && !prevVertical_ && groupHorizontal) || (h && !prevHorizontal_ && !groupHorizontal);
    if (needed) {
        auto& group = SwitchBetweenHorizontalAndVerticalLayoutGroup(layoutGroup_.Get());
        layoutGroup_ = &group;
        auto* content = this->content();
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
        group.setEnabled(false);
        // The strip of children centred along the new axis.
        auto* first = GetFirstRectChild(*content);
        auto* last = GetLastRectChild(*content);
        if (first && last) {
            // Anchored positions are used here, not viewport points, because the result is a
            // content position: edges at 0 and 400 give -200.
            const auto a = EdgesAt(*first, first->anchoredPosition());
            const auto b = EdgesAt(*last, last->anchoredPosition());
            auto position = content->anchoredPosition();
            if (h)
                position.x = -(a.left + b.right) / 2;
            else
                position.y = -(a.top + b.bottom) / 2;
            content->setAnchoredPosition(position);
        }
        content->SetAnchors({0, 0}, {1, 1});
        content->setPivot({0.5f, 0.5f});
        content->setSizeDelta({0, 0});
        // Read after the last change to the content, so the re-centring does not look like a
        // scroll to OnScrollMoved.
        prevContentPos_ = content->anchoredPosition();
    }
    prevHorizontal_ = h;
    prevVertical_ = v;
}

float InfiniteScroll::NormalizedInfiniteScroll() const {
    auto* content = this->content();
    auto* first = content ? GetFirstRectChild(*content) : nullptr;
    auto* last = content ? GetLastRectChild(*content) : nullptr;
    if (!first || !last) return 0;
    const float spacing = layoutGroup_ ? layoutGroup_->spacing() : 0;
    const auto a = EdgesAt(*first, first->anchoredPosition());
    const auto b = EdgesAt(*last, last->anchoredPosition());
    const auto position = content->anchoredPosition();
    const auto pivot = content->pivot();
    float period = 0, edge = 0, along = 0;
    if (horizontal()) {
        // One period is the strip plus the gap that joins its end to its start: three children of
        // 100 with spacing 10 span 320, so the period is 330.
        period = std::fabs(b.right - a.left) + spacing;
        edge = position.x - Width(*content) * pivot.x;
        along = position.x;
    } else {
        period = std::fabs(a.top - b.bottom) + spacing;
        edge = position.y + Height(*content) * (1 - pivot.y);
        along = position.y;
    }
    if (period <= 0) return 0;
    const float value = std::fmod(std::fabs(edge), period) / period;
    // The remainder is taken of a magnitude, so the sign of the position comes back in here. With
    // content 300 wide, pivot 0.5 and period 330, x -15 gives edge -165 and 0.5; x 15 gives edge
    // -135, about 0.41, returned as 0.59.
    return along > 0 ? 1 - value : value;
}

} // namespace ui
