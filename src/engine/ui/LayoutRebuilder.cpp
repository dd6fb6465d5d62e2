/*
 * Lays out RectTransform subtrees, either at once or from a queue that RebuildPending empties. The
 * calls share one static state: the registered controllers, the fingerprint last recorded for
 * each, the queued roots and a rebuild count. RebuildPending compares fingerprints, queues the
 * roots above changed controllers through MarkLayoutForRebuild, rebuilds from the shallowest root
 * down, then records fresh fingerprints. A controller has to be registered for its changes to be
 * noticed, while a rebuild itself finds controllers on the objects it walks.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
struct State {
    std::vector<ILayoutController*> controllers;           // registration order
    std::map<ILayoutController*, unsigned long long> seen; // fingerprint at the last look
    // Held as ObjectRef because a queued element can be destroyed before the next pass; the pass
    // skips refs that give null.
    std::vector<ObjectRef<RectTransform>> pending;
    unsigned long long rebuilds = 0;
};

State& state() {
    static State s;
    return s;
}

// Layout may run before objects wake (an immediate rebuild in a builder), so it goes by the enabled
// flag and the object's activity rather than the life-cycle state.
bool Live(const Component* c) {
    return c && !c->IsDestroyed() && c->enabled() && c->gameObject().activeInHierarchy();
}

// T is an interface, so each hit is cast across to Component to be tested. One that is not a
// Component casts to null and is left out.
template <typename T> std::vector<T*> LiveComponents(const RectTransform& rect) {
    std::vector<T*> out;
    for (T* c : rect.gameObject().GetComponents<T>())
        if (Live(dynamic_cast<const Component*>(c))) out.push_back(c);
    return out;
}

bool HasLiveGroup(const RectTransform& rect) {
    return !LiveComponents<ILayoutGroup>(rect).empty();
}

// Works from the leaves up: a group derives its own sizes from those of its children, so they have
// to be current before its CalculateLayoutInput call.
void CalculateAlongAxis(RectTransform& rect, int axis) {
    if (!rect.gameObject().activeInHierarchy()) return;
    const auto elements = LiveComponents<ILayoutElement>(rect);
    // An element without layout components below a group is measured by its rect alone; its own
    // subtree lays itself out as a separate root.
    if (elements.empty() && !HasLiveGroup(rect)) return;
    for (Transform* child : rect.children())
        if (auto* rt = dynamic_cast<RectTransform*>(child)) CalculateAlongAxis(*rt, axis);
    for (ILayoutElement* e : elements)
        axis == 0 ? e->CalculateLayoutInputHorizontal() : e->CalculateLayoutInputVertical();
}

// Works from the top down, since a child group divides up the size its parent has just given it.
// The walk ends at an element without live controllers, so a group below such an element is not
// reached from here.
void ControlAlongAxis(RectTransform& rect, int axis) {
    if (!rect.gameObject().activeInHierarchy()) return;
    const auto controllers = LiveComponents<ILayoutController>(rect);
    if (controllers.empty()) return;
    // Self controllers size the element before groups place its children.
    for (ILayoutController* c : controllers)
        if (dynamic_cast<ILayoutSelfController*>(c))
            axis == 0 ? c->SetLayoutHorizontal() : c->SetLayoutVertical();
    for (ILayoutController* c : controllers)
        if (!dynamic_cast<ILayoutSelfController*>(c))
            axis == 0 ? c->SetLayoutHorizontal() : c->SetLayoutVertical();
    for (Transform* child : rect.children())
        if (auto* rt = dynamic_cast<RectTransform*>(child)) ControlAlongAxis(*rt, axis);
}

// The horizontal axis is finished before vertical input is calculated, so an element whose height
// depends on its width measures against the new width.
void Rebuild(RectTransform& root) {
    CalculateAlongAxis(root, 0);
    ControlAlongAxis(root, 0);
    CalculateAlongAxis(root, 1);
    ControlAlongAxis(root, 1);
    ++state().rebuilds;
}

RectTransform* ControllerRect(ILayoutController* c) {
    if (auto* g = dynamic_cast<LayoutGroup*>(c)) return &g->rectTransform();
    if (auto* f = dynamic_cast<ContentSizeFitter*>(c)) return &f->rectTransform();
    if (auto* comp = dynamic_cast<Component*>(c)) return dynamic_cast<RectTransform*>(&comp->transform());
    return nullptr;
}

// Other controller types give a constant 0, so after their first recorded look they no longer
// count as changed and need an explicit mark.
unsigned long long FingerprintOf(ILayoutController* c) {
    if (auto* g = dynamic_cast<LayoutGroup*>(c)) return g->Fingerprint();
    if (auto* f = dynamic_cast<ContentSizeFitter*>(c)) return f->Fingerprint();
    return 0;
}

int Depth(const Transform& t) {
    int d = 0;
    for (const Transform* p = t.parent(); p; p = p->parent())
        ++d;
    return d;
}
} // namespace

// Climbs while each parent has a live group and stops at the first that has none. With groups A >
// B and a plain element C in B, marking C queues A, because C's size can alter B and B's can alter
// A.
void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    if (rect.IsDestroyed()) return;
    RectTransform* root = &rect;
    for (Transform* p = rect.parent(); p; p = p->parent()) {
        auto* rp = dynamic_cast<RectTransform*>(p);
        if (!rp || !HasLiveGroup(*rp)) break;
        root = rp;
    }
    // No group above and no controller here means that there is nothing to lay out.
    if (root == &rect && LiveComponents<ILayoutController>(rect).empty()) return;
    auto& pending = state().pending;
    // Many children of one group lead to the same root, which is queued once.
    for (const auto& ref : pending)
        if (ref.Get() == root) return;
    pending.emplace_back(*root);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
    if (rect.IsDestroyed()) return;
    Rebuild(rect);
}

void LayoutRebuilder::RebuildPending() {
    State& s = state();
    // Notice changes nobody marked: children added, removed, shown, hidden or resized.
    const std::vector<ILayoutController*> controllers = s.controllers;
    for (ILayoutController* c : controllers) {
        if (!Live(dynamic_cast<const Component*>(c))) continue;
        const unsigned long long fp = FingerprintOf(c);
        auto it = s.seen.find(c);
        // A controller without a recorded fingerprint counts as changed, which gives newly
        // registered ones their first layout.
        if (it == s.seen.end() || it->second != fp)
            if (RectTransform* rt = ControllerRect(c)) MarkLayoutForRebuild(*rt);
    }
    if (s.pending.empty()) return;

    // The queue is moved into a local list and cleared before any rebuild, because controllers may
    // mark elements while they run and would otherwise alter the list being walked. Inactive roots
    // are dropped, not kept for later.
    std::vector<RectTransform*> roots;
    for (const auto& ref : s.pending)
        if (RectTransform* rt = ref.Get(); rt && rt->gameObject().activeInHierarchy()) roots.push_back(rt);
    s.pending.clear();
    // Parents first; a root inside another root is laid out with it.
    std::stable_sort(roots.begin(), roots.end(),
                     [](RectTransform* a, RectTransform* b) { return Depth(*a) < Depth(*b); });
    std::vector<RectTransform*> done;
    for (RectTransform* root : roots) {
        bool covered = false;
        for (RectTransform* d : done)
            if (root->IsChildOf(*d) && root != d) {
                // Reached by the outer rebuild only through a chain of controllers.
                covered = true;
                // Walks from this root up to the finished one, mirroring where ControlAlongAxis
                // stops. If A is done and C is queued below A > B > C, C is covered only when B
                // and C both have live controllers; with a plain B it gets its own rebuild.
                for (const Transform* t = root; t != d; t = t->parent()) {
                    auto* rt = dynamic_cast<const RectTransform*>(t);
                    if (!rt || LiveComponents<ILayoutController>(*rt).empty()) {
                        covered = false;
                        break;
                    }
                }
                if (covered) break;
            }
        if (covered) continue;
        Rebuild(*root);
        done.push_back(root);
    }
    // Recorded after the rebuilds, so sizes that layout itself has just set are not taken for
    // changes on the next pass.
    for (ILayoutController* c : s.controllers)
        if (Live(dynamic_cast<const Component*>(c))) s.seen[c] = FingerprintOf(c);
    // Anything marked while rebuilding waits for the next pass.
}

void LayoutRebuilder::Register(ILayoutController& controller) {
    auto& list = state().controllers;
    if (std::find(list.begin(), list.end(), &controller) == list.end()) list.push_back(&controller);
}

void LayoutRebuilder::Unregister(ILayoutController& controller) {
    std::erase(state().controllers, &controller);
    // Forgetting the fingerprint makes a controller that registers again count as changed, and
    // keeps a new one at the same address from inheriting the old value.
    state().seen.erase(&controller);
}

unsigned long long LayoutRebuilder::rebuildCount() {
    return state().rebuilds;
}

} // namespace engine
