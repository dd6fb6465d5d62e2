#pragma once
// Tween shortcuts for UI objects: anchored position (whole, one axis, jumps), size delta, opacity of
// groups and graphics, colour, fill amount and letter spacing. They apply to any type with the matching
// accessors (see TweenTargetConcepts.h); each tween has the object as its target.
#include <algorithm>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenTargetConcepts.h"

namespace engine {

template <HasAnchoredPosition T>
Tween DOAnchorPos(T& t, Vector2 endValue, float duration, bool snapping = false) {
    T* p = &t;
    return Tween::To([p] { return Vector2(p->anchoredPosition()); },
                     [p](Vector2 v) { p->setAnchoredPosition(v); }, endValue, duration)
        .SetTarget(TweenTarget(p))
        .SetSnapping(snapping);
}

template <HasAnchoredPosition T>
Tween DOAnchorPosX(T& t, float endValue, float duration, bool snapping = false) {
    T* p = &t;
    return Tween::To([p] { return Vector2(p->anchoredPosition()).x; },
                     [p](float x) {
                         Vector2 v = p->anchoredPosition();
                         v.x = x;
                         p->setAnchoredPosition(v);
                     },
                     endValue, duration)
        .SetTarget(TweenTarget(p))
        .SetSnapping(snapping);
}

template <HasAnchoredPosition T>
Tween DOAnchorPosY(T& t, float endValue, float duration, bool snapping = false) {
    T* p = &t;
    return Tween::To([p] { return Vector2(p->anchoredPosition()).y; },
                     [p](float y) {
                         Vector2 v = p->anchoredPosition();
                         v.y = y;
                         p->setAnchoredPosition(v);
                     },
                     endValue, duration)
        .SetTarget(TweenTarget(p))
        .SetSnapping(snapping);
}

// To `endValue` in `numJumps` hops of height `jumpPower`.
template <HasAnchoredPosition T>
Tween DOJumpAnchorPos(T& t, Vector2 endValue, float jumpPower, int numJumps, float duration,
                      bool snapping = false) {
    T* p = &t;
    return Tween::Jump(
               [p] {
                   const Vector2 v = p->anchoredPosition();
                   return Vector3(v.x, v.y, 0);
               },
               [p](Vector3 v) { p->setAnchoredPosition(Vector2(v.x, v.y)); },
               Vector3(endValue.x, endValue.y, 0), jumpPower, numJumps, duration)
        .SetTarget(TweenTarget(p))
        .SetSnapping(snapping);
}

template <HasSizeDelta T> Tween DOSizeDelta(T& t, Vector2 endValue, float duration, bool snapping = false) {
    T* p = &t;
    return Tween::To([p] { return Vector2(p->sizeDelta()); }, [p](Vector2 v) { p->setSizeDelta(v); },
                     endValue, duration)
        .SetTarget(TweenTarget(p))
        .SetSnapping(snapping);
}

// The opacity of a group (or of a graphic that offers its alpha on its own).
template <HasAlpha T> Tween DOFade(T& t, float endValue, float duration) {
    T* p = &t;
    return Tween::To([p] { return static_cast<float>(p->alpha()); }, [p](float a) { p->setAlpha(a); },
                     endValue, duration)
        .SetTarget(TweenTarget(p));
}

// The alpha of a graphic's colour; red, green and blue stay as they are.
template <HasColor T>
requires(!HasAlpha<T>) Tween DOFade(T& t, float endValue, float duration) {
    T* p = &t;
    return Tween::To([p] { return Color(p->color()).a; },
                     [p](float a) {
                         Color c = p->color();
                         c.a = a;
                         p->setColor(c);
                     },
                     endValue, duration)
        .SetTarget(TweenTarget(p));
}

template <HasColor T> Tween DOColor(T& t, Color endValue, float duration) {
    T* p = &t;
    return Tween::To([p] { return Color(p->color()); }, [p](Color c) { p->setColor(c); }, endValue, duration)
        .SetTarget(TweenTarget(p));
}

// `endValue` is kept within 0..1.
template <HasFillAmount T> Tween DOFillAmount(T& t, float endValue, float duration) {
    T* p = &t;
    return Tween::To([p] { return static_cast<float>(p->fillAmount()); },
                     [p](float f) { p->setFillAmount(f); }, std::clamp(endValue, 0.0f, 1.0f), duration)
        .SetTarget(TweenTarget(p));
}

template <HasCharacterSpacing T> Tween DOCharacterSpacing(T& t, float endValue, float duration) {
    T* p = &t;
    return Tween::To([p] { return static_cast<float>(p->characterSpacing()); },
                     [p](float s) { p->setCharacterSpacing(s); }, endValue, duration)
        .SetTarget(TweenTarget(p));
}

} // namespace engine
