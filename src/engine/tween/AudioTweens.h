#pragma once
// Tween shortcuts for audio sources: volume (DOFade, kept within 0..1) and pitch. They apply to any
// type with volume()/setVolume() and pitch()/setPitch(); each tween has the source as its target.
#include <algorithm>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenTargetConcepts.h"

namespace engine {

template <HasVolume T>
requires(!HasAlpha<T> && !HasColor<T>) Tween DOFade(T& source, float endValue, float duration) {
    T* p = &source;
    return Tween::To([p] { return static_cast<float>(p->volume()); }, [p](float v) { p->setVolume(v); },
                     std::clamp(endValue, 0.0f, 1.0f), duration)
        .SetTarget(TweenTarget(p));
}

template <HasPitch T> Tween DOPitch(T& source, float endValue, float duration) {
    T* p = &source;
    return Tween::To([p] { return static_cast<float>(p->pitch()); }, [p](float v) { p->setPitch(v); },
                     endValue, duration)
        .SetTarget(TweenTarget(p));
}

} // namespace engine
