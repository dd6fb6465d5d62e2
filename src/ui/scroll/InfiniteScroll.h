#pragma once
// A scroll view whose children repeat without end: whenever the content moves, children are taken from
// one end of the row (or column) and put at the other, so the view never runs out of them. The
// content's stacking layout group lays the children out once (one frame after start, and again after
// children were added or removed) and is switched off otherwise, so moving children costs no layout.
// Exactly one axis scrolls: turning the other one on swaps the axis, turning both off keeps the last.
//
// A strip whose children have no size along the axis would wrap forever; every wrap stops when a step
// makes no progress, and after a bounded number of steps.
#include "core/tasks/Cancellation.h"
#include "core/tasks/Task.h"
#include "engine/math/Vector.h"
#include "engine/scene/ObjectRef.h"
#include "engine/ui/widgets/ScrollRect.h"

namespace engine {
class HorizontalOrVerticalLayoutGroup;
class RectTransform;
} // namespace engine

namespace ui {

class ChildrenChangedListener;

class InfiniteScroll : public engine::ScrollRect {
public:
    static constexpr int MaxWrapSteps = 1000;

    // Where the content's leading edge stands within one period of the repeating strip, 0..1.
    float NormalizedInfiniteScroll() const;
    bool HasMultipleElements() const;
    engine::HorizontalOrVerticalLayoutGroup* LayoutGroup() const { return layoutGroup_.Get(); }

    // Moves the last child before the first (or the first after the last), along the scroll axis.
    void SetLastChildToFront();
    void SetFirstChildToBack();

    virtual void OnContentChildrenChanged();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    virtual core::Task<void> UpdateLayoutRoutine(core::CancellationToken token);
    // The base layout routine, for an override that runs it first.
    core::Task<void> BaseLayoutRoutine(core::CancellationToken token);
    void RestartLayoutRoutine();
    void StopLayoutRoutine();
    engine::HorizontalOrVerticalLayoutGroup& TakeOrAddLayoutGroup();
    void Rotate();
    // The child's centre (its pivot point) in the viewport's own space.
    engine::Vector2 InViewport(engine::RectTransform& child) const;

private:
    core::Task<void> StartRoutine(core::CancellationToken token);
    void OnScrollMoved();
    void WrapToLeft();
    void WrapToRight();
    void WrapToTop();
    void WrapToBottom();
    void UpdateAxis();

    engine::ObjectRef<engine::HorizontalOrVerticalLayoutGroup> layoutGroup_;
    engine::Vector2 prevContentPos_{};
    bool prevHorizontal_ = true;
    bool prevVertical_ = false;
    engine::ObjectRef<ChildrenChangedListener> listener_;
    core::Subscription scrolled_;
    core::Subscription childrenChanged_;
    core::CancellationTokenSource layoutRoutine_;
    core::Task<void> layoutTask_;
    core::Task<void> startTask_;
};

} // namespace ui
