#pragma once
// Component look-ups and copies, animator parameter checks, and renderer bounds of object trees.
#include <string_view>

#include "engine/math/Bounds.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Animator;
}

namespace foundation {

// A component that can be copied onto another object. The copy is a new component of the same type
// with the fields the component saves (its serialised settings) taken over; run-time state is not.
class ICopyableComponent {
public:
    virtual ~ICopyableComponent() = default;
    virtual engine::Component& CopyTo(engine::GameObject& destination) const = 0;

protected:
    ICopyableComponent() = default;
    ICopyableComponent(const ICopyableComponent&) = default;
    ICopyableComponent& operator=(const ICopyableComponent&) = default;
};

// Implements the copy for component type `Derived`, which provides
//   void CopySerializedFieldsTo(Derived& copy) const;
template <typename Derived> class CopyableComponent : public ICopyableComponent {
public:
    engine::Component& CopyTo(engine::GameObject& destination) const override {
        Derived& copy = destination.AddComponent<Derived>();
        static_cast<const Derived&>(*this).CopySerializedFieldsTo(copy);
        return copy;
    }
};

bool HasParameter(const engine::Animator& animator, std::string_view paramName);

template <typename T> T& GetOrAddComponent(engine::GameObject& gameObject) {
    if (T* existing = gameObject.GetComponent<T>()) return *existing;
    return gameObject.AddComponent<T>();
}

// A new component of `original`'s type on `destination` with its serialised fields copied. Null,
// with a logged error, for a component type that does not implement ICopyableComponent.
engine::Component* CopyComponent(engine::GameObject& destination, const engine::Component& original);

// The box around the bounds of every renderer of the object and of its active descendants; the
// zero box when there is none. The visible form counts enabled renderers only.
engine::Bounds GetBounds(const engine::GameObject& gameObject);
engine::Bounds GetVisibleBounds(const engine::GameObject& gameObject);
// Scales the object by the smallest ratio target size / visible size over the axes. Axes the
// visible bounds have no extent on (the depth of flat sprites) do not take part; without any such
// ratio the scale is left alone.
void ScaleToBounds(engine::GameObject& gameObject, const engine::Bounds& targetBounds);

} // namespace foundation
