#pragma once
// A behaviour attached to a game object. The world calls its life-cycle methods:
//   Awake       once, the first time its object is active in the hierarchy (even when disabled);
//   OnEnable    each time it becomes enabled on an active object;
//   Start       once, before its first Update (an object made during a frame starts in a later pass);
//   Update, LateUpdate   every frame while enabled on an active object;
//   OnDisable   each time it stops being enabled on an active object (also before OnDestroy);
//   OnDestroy   when its object is destroyed, if it ever woke;
//   OnApplicationPause/Focus/Quit   broadcast by the app to components of active objects.
// A failure thrown from any of them is logged and the loop carries on.
//
// A component keeps its subscriptions (core/events/Subscription.h) by the part of its life they belong
// to: one made in OnEnable goes to KeepWhileEnabled and ends right after the next OnDisable; one made in
// Awake, Start or Construct goes to KeepUntilDestroyed and ends right after OnDestroy.
#include <cstddef>
#include <string>
#include <vector>

#include "core/events/Subscription.h"
#include "core/tasks/Cancellation.h"
#include "engine/scene/Object.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    ~Component() override = default;

    // Throws MissingReferenceError once the object has been released.
    GameObject& gameObject() const;
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and awake.
    bool isActiveAndEnabled() const { return live_; }

    template <typename T> T* GetComponent() const;
    template <typename T> std::vector<T*> GetComponents() const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T> T* GetComponentInParent(bool includeInactive = false) const;

    // Cancelled when the component's object is destroyed.
    core::CancellationToken GetCancellationTokenOnDestroy() const;

protected:
    Component() = default;
    // Built-in data components (the transform) take no part in the life cycle.
    struct Passive {};
    explicit Component(Passive) : receivesCallbacks_(false) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationFocus(bool hasFocus) { (void)hasFocus; }
    virtual void OnApplicationQuit() {}

    // Kept until the component is next disabled (or destroyed).
    void KeepWhileEnabled(core::Subscription subscription) { whileEnabled_ += std::move(subscription); }
    // Kept until the component is destroyed.
    void KeepUntilDestroyed(core::Subscription subscription) { untilDestroyed_ += std::move(subscription); }
    // Ends the subscriptions kept while enabled now (a base class's too), for a component that follows a
    // new source.
    void ReleaseWhileEnabled() { whileEnabled_.Reset(); }

private:
    friend class World;
    friend class GameObject;

    GameObject* gameObject_ = nullptr; // cleared when the object is released
    std::ptrdiff_t slot_ = -1;         // place in the world's behaviour list
    bool receivesCallbacks_ = true;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false; // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    bool destroyNotified_ = false;
    core::Subscriptions whileEnabled_;
    core::Subscriptions untilDestroyed_;
};

} // namespace engine

// The template members above need the complete GameObject.
#include "engine/scene/GameObject.h"
