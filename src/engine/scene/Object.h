#pragma once
// The base of everything that lives in a scene: game objects and their components. The world owns
// every object; code elsewhere holds raw pointers only for the moment or ObjectRef handles for longer.
// Destroying marks the object (handles then report it gone) and the memory goes at the end of the frame.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/World.h"

namespace engine {

class GameObject;
class Transform;

// Thrown when code reaches through a handle or a component to an object that has been destroyed.
class MissingReferenceError : public std::logic_error {
public:
    explicit MissingReferenceError(const std::string& what) : std::logic_error(what) {}
};

class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return instanceId_; }
    // True once the object's destruction has been carried out (not merely requested).
    bool IsDestroyed() const { return destroyed_; }

    // Destroys the object and its children at the end of the frame (OnDisable, then OnDestroy).
    static void Destroy(GameObject* obj);
    static void Destroy(GameObject& obj) { Destroy(&obj); }
    // Destroys at once. The memory still stays until the end of the frame, so callers up the stack
    // never touch freed objects.
    static void DestroyImmediate(GameObject* obj);
    static void DestroyImmediate(GameObject& obj) { DestroyImmediate(&obj); }
    // Keeps a root object (and its children) alive when a scene is loaded in single mode.
    static void DontDestroyOnLoad(GameObject& obj);

    // The first component of type T among all live objects, in creation order; inactive objects
    // only with `includeInactive`. Disabled components count. (Defined in GameObject.h.)
    template <typename T> static T* FindObjectOfType(bool includeInactive = false);
    template <typename T> static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

    // Builds a new tree: the builder fills the root; then the instantiate hooks see it; then it wakes.
    static GameObject& Instantiate(const TemplateBuilder& builder, Transform* parent = nullptr,
                                   const InstantiateHook& prepare = {});
    static GameObject& Instantiate(const TemplateBuilder& builder, GameObject& parent,
                                   const InstantiateHook& prepare = {});

protected:
    Object();

private:
    friend class GameObject;
    friend class World;
    int instanceId_;
    bool destroyed_ = false;
};

} // namespace engine
