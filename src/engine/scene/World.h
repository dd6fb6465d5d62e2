#pragma once
// The owner of every game object and scene on one frame loop. It hooks the life cycle into the loop:
//   PreUpdate   scene load and unload operations advance (kSceneOperationsOrder);
//   Update      pending Starts, then Update of every started, enabled component (kUpdateOrder);
//   LateUpdate  LateUpdate of the same (kLateUpdateOrder);
//   EndOfFrame  requested destroys are carried out, then destroyed objects are freed (kDestroyOrder).
// Destroying the world destroys every object (OnDisable, OnDestroy, destroy tokens) and must happen
// before its loop goes away. The most recently made world is the current one.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/loop/FrameLoop.h"

namespace engine {

class Component;
class GameObject;
class Object;
class SceneRegistry;
class TemplateRegistry;
class Transform;

// Fills the root of a new object tree: adds components, sets fields, creates children.
using TemplateBuilder = std::function<void(GameObject& root)>;
// Sees a freshly built tree before any of its components wakes (the place for injection).
using InstantiateHook = std::function<void(GameObject& root)>;

class World {
public:
    static constexpr int kSceneOperationsOrder = 1000;
    static constexpr int kUpdateOrder = 0;
    static constexpr int kLateUpdateOrder = 0;
    static constexpr int kDestroyOrder = 1000;

    explicit World(FrameLoop& loop);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool HasCurrent();

    FrameLoop& loop() const { return loop_; }
    // Destroys every object now, persistent ones included: the app's last step before its services go,
    // so scene objects and scene containers end while what they use still exists.
    void DestroyAllObjects() { DestroyEverything(); }
    SceneRegistry& scenes() const { return *scenes_; }
    TemplateRegistry& templates() const { return *templates_; }

    // Runs for every top-level object that a template, Instantiate or a scene builder made, after the
    // builder and before the first Awake. The app points it at the injection container.
    void SetInstantiateHook(InstantiateHook hook) { instantiateHook_ = std::move(hook); }

    GameObject& CreateObject(std::string name, Transform* parent);
    GameObject& Instantiate(const TemplateBuilder& builder, Transform* parent,
                            const InstantiateHook& prepare = {}, std::string rootName = "New Game Object");
    void Destroy(GameObject& obj);
    void DestroyImmediate(GameObject& obj);
    void DontDestroyOnLoad(GameObject& obj);

    // Live (not yet destroyed) objects in creation order.
    std::vector<GameObject*> LiveObjects() const;
    std::size_t objectCount() const { return liveObjects_; }

    // Reach every awake component on an active object, enabled or not.
    void BroadcastApplicationPause(bool paused);
    void BroadcastApplicationFocus(bool hasFocus);
    void BroadcastApplicationQuit();

private:
    friend class Component;
    friend class GameObject;
    friend class SceneRegistry;
    friend class Transform;

    // Objects made between Begin and the matching outermost End wake together at the End.
    void BeginConstruction();
    void EndConstruction();
    // Where new root objects go: the scene being built, else the active scene.
    void PushTargetScene(int handle) { targetScenes_.push_back(handle); }
    void PopTargetScene() { targetScenes_.pop_back(); }
    int TargetSceneHandle() const;

    void RegisterComponent(Component& component);
    void UnregisterComponent(Component& component);
    // Brings one component's life-cycle state in line with its object's (Awake, OnEnable, OnDisable).
    void SyncComponent(Component& component);
    void SyncTree(GameObject& root);
    static void CollectTree(GameObject& root, std::vector<std::shared_ptr<GameObject>>& out);
    void DestroyNow(GameObject& root);
    void Retire(std::shared_ptr<Object> object);

    void RunStarts();
    void RunUpdate();
    void RunLateUpdate();
    void RunEndOfFrame();
    void Compact();
    void FreeRetired();
    void DestroyEverything();

    template <typename F> void ForEachAwakeComponent(F&& f);
    // Runs one life-cycle call; a failure is logged with the component's type and object.
    template <typename F> static void Invoke(Component& component, const char* step, F&& call);
    static void ReportFailure(const Component& component, const char* step, const char* what);

    FrameLoop& loop_;
    World* previous_;
    std::unique_ptr<SceneRegistry> scenes_;
    std::unique_ptr<TemplateRegistry> templates_;
    InstantiateHook instantiateHook_;
    std::vector<int> hookIds_;

    std::vector<std::shared_ptr<GameObject>> objects_; // creation order; null slots until compacted
    std::size_t liveObjects_ = 0;
    std::vector<Component*> behaviours_; // components that take part in the life cycle
    std::vector<std::weak_ptr<Component>> pendingStarts_;
    std::vector<std::shared_ptr<GameObject>> destroyQueue_;
    std::vector<std::shared_ptr<Object>> retired_; // destroyed, freed at the end of the frame
    std::vector<std::shared_ptr<GameObject>> constructed_;
    std::vector<int> targetScenes_;
    int constructionDepth_ = 0;
    std::size_t deadObjectSlots_ = 0;
    std::size_t deadBehaviourSlots_ = 0;
    int iterating_ = 0; // inside a pass over objects_ or behaviours_: no compaction
};

} // namespace engine
