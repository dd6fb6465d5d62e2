#pragma once
// A tween of a material's named float property (a shader parameter such as "_GreyscaleBlend"). It
// applies to any type with GetFloat(name)/SetFloat(name, value); the material is the tween's target.
// Pass a shared material by its shared pointer unless something else keeps it alive for the tween.
#include <memory>
#include <string>
#include <utility>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenTargetConcepts.h"

namespace engine {

template <HasFloatProperties T>
Tween DOFloat(T& material, float endValue, std::string property, float duration) {
    T* p = &material;
    return Tween::To([p, property] { return static_cast<float>(p->GetFloat(property)); },
                     [p, property](float v) { p->SetFloat(property, v); }, endValue, duration)
        .SetTarget(TweenTarget(p));
}

// A shared material (a clone, say) is held weakly: once the last owner lets it go the tween ends.
template <HasFloatProperties T>
Tween DOFloat(const std::shared_ptr<T>& material, float endValue, std::string property, float duration) {
    T* p = material.get();
    return Tween::To([p, property] { return static_cast<float>(p->GetFloat(property)); },
                     [p, property](float v) { p->SetFloat(property, v); }, endValue, duration)
        .SetTarget(TweenTarget(material));
}

} // namespace engine
