#pragma once
// Handles to a game object or component that know when their target is destroyed: they then test
// false and compare equal to nullptr, and reaching through them throws instead of touching freed
// memory. T may be an interface that the component implements.
//   ObjectRef<T>    weak: the memory goes at the end of the frame the target is destroyed in.
//   RetainedRef<T>  also keeps the memory, so the last state of a destroyed target stays readable
//                   through Peek() (its gameObject() then throws). Two objects retaining each
//                   other never free; hold retained handles only from longer-lived owners.
#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/scene/Object.h"

namespace engine {

template <typename T> class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}
    ObjectRef(T* target) { Assign(target); }
    ObjectRef(T& target) { Assign(&target); }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    ObjectRef(const ObjectRef<U>& other) {
        Assign(other.Get());
    }

    // The target while it is alive, else null.
    T* Get() const {
        auto strong = weak_.lock();
        if (!strong || base_->IsDestroyed()) return nullptr;
        return strong.get();
    }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }

    // True when the handle was given a target that has since been destroyed.
    bool IsDestroyed() const { return assigned_ && !Get(); }
    void Reset() { *this = ObjectRef(); }

    friend bool operator==(const ObjectRef& a, std::nullptr_t) { return !a; }
    friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.Get() == b.Get(); }
    friend bool operator==(const ObjectRef& a, const T* b) { return a.Get() == b; }

private:
    void Assign(T* target) {
        if (!target) return;
        const Object* base;
        if constexpr (std::is_base_of_v<Object, T>)
            base = target;
        else
            base = dynamic_cast<const Object*>(target);
        if (!base || base->IsDestroyed()) {
            assigned_ = true;
            return;
        }
        std::shared_ptr<const Object> owner = base->shared_from_this();
        weak_ = std::shared_ptr<T>(std::const_pointer_cast<Object>(owner), target);
        base_ = base;
        assigned_ = true;
    }
    T* Checked() const {
        T* p = Get();
        if (!p)
            throw MissingReferenceError("The object behind this handle has been destroyed or was never set");
        return p;
    }

    std::weak_ptr<T> weak_;
    const Object* base_ = nullptr; // valid whenever weak_ can be locked (same owner)
    bool assigned_ = false;
};

template <typename T> class RetainedRef {
public:
    RetainedRef() = default;
    RetainedRef(std::nullptr_t) {}
    RetainedRef(T* target) { Assign(target); }
    RetainedRef(T& target) { Assign(&target); }

    // The target while it is alive, else null.
    T* Get() const { return base_ && !base_->IsDestroyed() ? strong_.get() : nullptr; }
    // The target whether or not it has been destroyed; null only when none was set.
    T* Peek() const { return strong_.get(); }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const {
        T* p = Get();
        if (!p)
            throw MissingReferenceError("The object behind this handle has been destroyed or was never set");
        return p;
    }
    bool IsDestroyed() const { return base_ && base_->IsDestroyed(); }
    void Reset() { *this = RetainedRef(); }

    friend bool operator==(const RetainedRef& a, std::nullptr_t) { return !a; }
    friend bool operator==(const RetainedRef& a, const T* b) { return a.Get() == b; }

private:
    void Assign(T* target) {
        if (!target) return;
        const Object* base;
        if constexpr (std::is_base_of_v<Object, T>)
            base = target;
        else
            base = dynamic_cast<const Object*>(target);
        if (!base) return;
        strong_ = std::shared_ptr<T>(std::const_pointer_cast<Object>(base->shared_from_this()), target);
        base_ = base;
    }

    std::shared_ptr<T> strong_;
    const Object* base_ = nullptr; // kept alive by strong_
};

} // namespace engine
