/*
 * Runs the life cycle of game objects and their components from four frame-loop hooks. New objects
 * enter objects_ and callback components enter behaviours_, and both remember their index so that
 * removal can leave a null slot for Compact to close later. SyncComponent moves a component into
 * Awake, OnEnable or OnDisable and queues its Start, which RunStarts delivers ahead of the update
 * pass. Destroy queues an object until the end of the frame, where DestroyNow runs the closing
 * callbacks and moves the tree to retired_. FreeRetired then drops those references, so raw
 * pointers used by a running callback outlast the destruction itself.
 */
#include "engine/scene/World.h"

#include <cstdlib>
#include <cxxabi.h>
#include <exception>
#include <stdexcept>
#include <typeinfo>

#include "core/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/Templates.h"

namespace engine {
namespace {
World* g_world = nullptr;

// Passes of cascading work (destroys requested by OnDestroy, objects made while shutting down)
// before giving up on a runaway loop.
constexpr int kMaxCascade = 16;

std::string TypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, so it is copied into the string and then
    // released with free, which accepts null. When demangling fails the raw type name is used.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : type.name();
    std::free(demangled);
    return name;
}

// The object must already be owned by a shared_ptr, because shared_from_this throws otherwise.
std::shared_ptr<GameObject> Share(GameObject& obj) {
    return std::static_pointer_cast<GameObject>(obj.shared_from_this());
}

} // namespace

// previous_ takes the old current world before the body replaces it, so the destructor can hand
// the role back. The hooks capture this, which is why their ids are kept for removal.
World::World(FrameLoop& loop)
    : loop_(loop), previous_(g_world), scenes_(std::make_unique<SceneRegistry>(*this)),
      templates_(std::make_unique<TemplateRegistry>()) {
    g_world = this;
    hookIds_.push_back(
        loop_.AddHook(LoopStage::PreUpdate, kSceneOperationsOrder, [this] { scenes_->ProcessOperations(); }));
    // Starts and updates share one hook so that a component started in this frame also gets its
    // first Update in it.
    hookIds_.push_back(loop_.AddHook(LoopStage::Update, kUpdateOrder, [this] {
        RunStarts();
        RunUpdate();
    }));
    hookIds_.push_back(loop_.AddHook(LoopStage::LateUpdate, kLateUpdateOrder, [this] { RunLateUpdate(); }));
    hookIds_.push_back(loop_.AddHook(LoopStage::EndOfFrame, kDestroyOrder, [this] { RunEndOfFrame(); }));
}

World::~World() {
    DestroyEverything();
    // Loads still in flight end as cancelled; whoever awaited them unwinds now, while the world exists.
    scenes_->CancelOperations();
    // Code unwinding from a cancelled load can create objects again, so a second sweep takes those
    // down too.
    DestroyEverything();
    for (int id : hookIds_)
        loop_.RemoveHook(id);
    // The queue may still own objects that were destroyed meanwhile; dropping it first leaves
    // FreeRetired to release the world's last references to them.
    destroyQueue_.clear();
    pendingStarts_.clear();
    FreeRetired();
    // A world that is not the current one leaves the pointer alone.
    if (g_world == this) g_world = previous_;
}

World& World::Current() {
    if (!g_world)
        throw std::logic_error("No world is running: create an engine::World on the frame loop first");
    return *g_world;
}

bool World::HasCurrent() {
    return g_world != nullptr;
}

// The targets form a stack, so with nested scene builds the innermost one wins.
int World::TargetSceneHandle() const {
    return targetScenes_.empty() ? scenes_->activeHandle() : targetScenes_.back();
}

GameObject& World::CreateObject(std::string name, Transform* parent) {
    GameObject* parentObject = parent ? &parent->gameObject() : nullptr;
    if (parentObject && parentObject->world_ != this)
        throw std::logic_error("A game object cannot be parented to an object of another world");
    if (parentObject && parentObject->IsDestroyed()) {
        core::Log::WarningF(
            "'{}' was created under the destroyed object '{}'; it goes to the scene root instead", name,
            parentObject->name());
        parentObject = nullptr;
    }
    auto obj = std::make_shared<GameObject>(GameObject::PassKey{}, *this, std::move(name));
    GameObject& o = *obj;
    auto transform = std::make_shared<Transform>();
    transform->gameObject_ = &o;
    o.transform_ = transform.get();
    o.components_.push_back(std::move(transform));

    // The size before the push is the index the object is about to get: with five entries present,
    // slot_ becomes 5. DestroyNow clears the slot through this index.
    o.slot_ = static_cast<std::ptrdiff_t>(objects_.size());
    objects_.push_back(obj);
    ++liveObjects_;
    // The flag makes SyncComponent hold back Awake and OnEnable until the outermost
    // EndConstruction clears it.
    if (constructionDepth_ > 0) {
        o.constructing_ = true;
        constructed_.push_back(obj);
    }
    if (parentObject) {
        o.parent_ = parentObject;
        parentObject->children_.push_back(&o);
    } else {
        // Just root objects are listed with a scene; a child is reached through its parent's
        // children_.
        o.sceneHandle_ = TargetSceneHandle();
        scenes_->AddRoot(o.sceneHandle_, o);
    }
    o.RefreshActiveInHierarchy();
    return o;
}

// The tree is built inside a construction bracket, so components added by the builder or by
// prepare stay asleep until both have finished. The local shared_ptr keeps the root alive even if
// one of them destroys it.
GameObject& World::Instantiate(const TemplateBuilder& builder, Transform* parent,
                               const InstantiateHook& prepare, std::string rootName) {
    BeginConstruction();
    std::shared_ptr<GameObject> root;
    try {
        root = Share(CreateObject(std::move(rootName), parent));
        if (builder) builder(*root);
        if (prepare) prepare(*root);
    } catch (...) {
        // A half-built tree never wakes: it is destroyed before the caller sees the failure.
        if (root) DestroyNow(*root);
        // The bracket is closed on this path too, or the depth would stay above zero and later
        // objects would not wake. Destroying first makes EndConstruction skip the failed tree.
        EndConstruction();
        throw;
    }
    EndConstruction();
    return *root;
}

void World::BeginConstruction() {
    ++constructionDepth_;
}

void World::EndConstruction() {
    // A nested build going from depth 2 to 1 stops here, and its objects wake with the outer
    // build.
    if (--constructionDepth_ > 0) return;
    // The batch is moved out first because the hook and Awake may build further objects, which
    // then form a batch of their own.
    auto built = std::move(constructed_);
    constructed_.clear();
    std::vector<std::shared_ptr<GameObject>> roots;
    for (auto& o : built) {
        if (o->destroyed_) continue;
        // A root here is an object whose parent is not part of the batch, so a tree built under an
        // existing object counts as well. This reads constructing_ and must come before the loop
        // that clears it.
        if (!o->parent_ || !o->parent_->constructing_) roots.push_back(o);
    }
    // The flags go down for the whole batch before the trees are synced, because SyncComponent
    // refuses objects under construction.
    for (auto& o : built)
        o->constructing_ = false;
    // All roots pass through the hook before the first one wakes, so an Awake that reaches into a
    // sibling tree finds it already prepared. A tree whose hook threw a standard exception is
    // logged and still wakes.
    if (instantiateHook_) {
        for (auto& root : roots) {
            if (root->destroyed_) continue;
            try {
                instantiateHook_(*root);
            } catch (const std::exception& e) {
                core::Log::ErrorF("The instantiate hook failed on '{}': {}", root->name(), e.what());
            }
        }
    }
    for (auto& root : roots)
        if (!root->destroyed_) SyncTree(*root);
}

// The object stays live and keeps updating until RunEndOfFrame. pendingDestroy_ keeps a repeated
// request from queueing it twice, and the queue holds a reference so it survives the wait.
void World::Destroy(GameObject& obj) {
    if (obj.destroyed_ || obj.pendingDestroy_) return;
    obj.pendingDestroy_ = true;
    destroyQueue_.push_back(Share(obj));
}

// Callbacks and detaching happen before this returns, but the memory stays in retired_ until
// FreeRetired runs.
void World::DestroyImmediate(GameObject& obj) {
    DestroyNow(obj);
}

void World::DontDestroyOnLoad(GameObject& obj) {
    if (obj.destroyed_) return;
    if (obj.parent_) {
        core::Log::WarningF("DontDestroyOnLoad only works for root objects; '{}' has a parent", obj.name());
        return;
    }
    const int keepAlive = scenes_->dontDestroyOnLoadScene().handle();
    if (obj.sceneHandle_ == keepAlive) return;
    // Removal needs the old handle, so it comes before the handle is overwritten.
    scenes_->RemoveRoot(obj.sceneHandle_, obj);
    obj.sceneHandle_ = keepAlive;
    scenes_->AddRoot(keepAlive, obj);
}

std::vector<GameObject*> World::LiveObjects() const {
    std::vector<GameObject*> out;
    out.reserve(liveObjects_);
    for (const auto& o : objects_)
        if (o && !o->destroyed_) out.push_back(o.get());
    return out;
}

// Pre-order: the object, then each child's subtree in sibling order.
void World::CollectTree(GameObject& root, std::vector<std::shared_ptr<GameObject>>& out) {
    out.push_back(Share(root));
    for (GameObject* child : root.children_)
        CollectTree(*child, out);
}

void World::RegisterComponent(Component& component) {
    component.slot_ = static_cast<std::ptrdiff_t>(behaviours_.size());
    behaviours_.push_back(&component);
}

// The slot is nulled instead of erased, so the indexes of other components and of a pass in
// progress stay correct. A slot of -1 means not registered, which makes a second call harmless.
void World::UnregisterComponent(Component& component) {
    if (component.slot_ < 0) return;
    behaviours_[static_cast<std::size_t>(component.slot_)] = nullptr;
    component.slot_ = -1;
    ++deadBehaviourSlots_;
}

// Exceptions end here, so one failing component does not keep the others in a pass from running.
template <typename F> void World::Invoke(Component& component, const char* step, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        ReportFailure(component, step, e.what());
    } catch (...) {
        ReportFailure(component, step, "an unknown failure");
    }
}

void World::ReportFailure(const Component& component, const char* step, const char* what) {
    const std::string objectName = component.gameObject_ ? component.gameObject_->name() : std::string("?");
    // typeid on the reference yields the dynamic type, so the log names the derived component
    // class.
    core::Log::ErrorF("{}.{} on '{}' failed: {}", TypeName(typeid(component)), step, objectName, what);
}

void World::SyncComponent(Component& c) {
    if (!c.receivesCallbacks_ || c.destroyed_ || !c.gameObject_) return;
    GameObject& o = *c.gameObject_;
    // Evaluated afresh before and after Awake, because Awake may deactivate or destroy its own
    // object, and OnEnable must then not follow.
    auto canRun = [&] {
        return o.activeInHierarchy_ && !o.constructing_ && !o.destroying_ && !o.destroyed_ && !c.destroyed_;
    };
    if (!c.awoken_ && canRun()) {
        // Set before the call so that a sync triggered from inside Awake does not run it again;
        // live_ below follows the same rule.
        c.awoken_ = true;
        Invoke(c, "Awake", [&] { c.Awake(); });
    }
    const bool shouldLive = c.awoken_ && c.enabled_ && canRun();
    if (shouldLive && !c.live_) {
        c.live_ = true;
        // The entry is weak, so waiting for Start does not keep a component alive. Enabling,
        // disabling and enabling again before the next RunStarts queues it twice, and the started_
        // test there drops the second entry.
        if (!c.started_) pendingStarts_.push_back(std::static_pointer_cast<Component>(c.shared_from_this()));
        Invoke(c, "OnEnable", [&] { c.OnEnable(); });
    } else if (!shouldLive && c.live_) {
        c.live_ = false;
        Invoke(c, "OnDisable", [&] { c.OnDisable(); });
        // Reset after OnDisable, so the callback still finds whatever is bound to the enabled
        // period in place.
        c.whileEnabled_.Reset();
    }
}

// Works on copies of the tree and of the component lists, because callbacks may add or remove
// entries while they are walked. The shared pointers keep what is being visited alive.
void World::SyncTree(GameObject& root) {
    std::vector<std::shared_ptr<GameObject>> list;
    CollectTree(root, list);
    for (auto& o : list) {
        if (o->destroyed_) continue;
        auto components = o->components_;
        for (auto& c : components)
            SyncComponent(*c);
    }
}

void World::DestroyNow(GameObject& root) {
    if (root.destroyed_ || root.destroying_) return;
    std::vector<std::shared_ptr<GameObject>> list;
    CollectTree(root, list);
    // Marking the whole tree first stops SyncComponent from waking parts of it during the
    // callbacks, and makes a nested DestroyNow on a member return at once.
    for (auto& o : list)
        o->destroying_ = true;

    // OnDisable reaches the whole tree before the first OnDestroy, with parents ahead of their
    // children.
    for (auto& o : list) {
        auto components = o->components_;
        for (auto& c : components) {
            if (!c->live_) continue;
            c->live_ = false;
            Invoke(*c, "OnDisable", [&] { c->OnDisable(); });
            c->whileEnabled_.Reset();
        }
    }
    for (auto& o : list) {
        auto components = o->components_;
        for (auto& c : components) {
            // A component that was not woken gets no OnDestroy, as with a tree whose builder
            // failed.
            if (!c->awoken_ || c->destroyNotified_) continue;
            c->destroyNotified_ = true;
            Invoke(*c, "OnDestroy", [&] { c->OnDestroy(); });
            c->whileEnabled_.Reset();
            c->untilDestroyed_.Reset();
        }
    }
    // Destroy tokens fire while everything is still in place; the callbacks may add children, which
    // go down with the rest.
    for (int pass = 0; pass < kMaxCascade; ++pass) {
        list.clear();
        CollectTree(root, list);
        bool fired = false;
        for (auto& o : list) {
            o->destroying_ = true;
            if (o->destroySource_ && !o->destroySource_->IsCancellationRequested()) {
                o->destroySource_->Cancel();
                fired = true;
            }
        }
        if (!fired) break;
    }
    // Collected once more because the last pass may have been cut off by the cascade limit after
    // its callbacks added children.
    list.clear();
    CollectTree(root, list);

    // Only the top of the tree is linked from outside, either by its parent or by its scene's root
    // list.
    if (root.parent_) {
        auto& siblings = root.parent_->children_;
        std::erase(siblings, &root);
    } else {
        scenes_->RemoveRoot(root.sceneHandle_, root);
    }
    // From here the tree counts as gone. The list still owns the objects, so nulling their slots
    // in objects_ frees nothing yet.
    for (auto& o : list) {
        o->destroyed_ = true;
        for (auto& c : o->components_) {
            c->destroyed_ = true;
            c->whileEnabled_.Reset();
            c->untilDestroyed_.Reset();
            UnregisterComponent(*c);
        }
        if (o->slot_ >= 0) {
            objects_[static_cast<std::size_t>(o->slot_)] = nullptr;
            o->slot_ = -1;
            ++deadObjectSlots_;
            --liveObjects_;
        }
    }
    // Links are cut after all flags are set, so a retired object holds no raw pointers to
    // relatives that may be freed before it.
    for (auto& o : list) {
        o->children_.clear();
        o->parent_ = nullptr;
        Retire(o);
    }
}

void World::Retire(std::shared_ptr<Object> object) {
    retired_.push_back(std::move(object));
}

void World::RunStarts() {
    if (pendingStarts_.empty()) return;
    // Moved out so that components enabled by a Start wait for the next frame's round.
    auto pending = std::move(pendingStarts_);
    pendingStarts_.clear();
    for (auto& weak : pending) {
        auto c = weak.lock();
        // A component disabled before its Start is dropped here; SyncComponent queues it again on
        // the next enable.
        if (!c || c->destroyed_ || c->started_ || !c->live_) continue;
        c->started_ = true;
        Invoke(*c, "Start", [&] { c->Start(); });
    }
}

void World::RunUpdate() {
    ++iterating_;
    // Components added during the pass wait for the next frame.
    const std::size_t count = behaviours_.size();
    // Indexing stays valid when an Update registers components and the vector reallocates, which
    // an iterator would not survive.
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = behaviours_[i];
        if (!c || !c->live_ || !c->started_) continue;
        Invoke(*c, "Update", [c] { c->Update(); });
    }
    --iterating_;
}

void World::RunLateUpdate() {
    ++iterating_;
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = behaviours_[i];
        // Components registered during Update fall within this count, but they are skipped because
        // they have not started.
        if (!c || !c->live_ || !c->started_) continue;
        Invoke(*c, "LateUpdate", [c] { c->LateUpdate(); });
    }
    --iterating_;
}

void World::RunEndOfFrame() {
    // Destroys requested by OnDestroy are taken in the next pass. In a chain of 20 objects that
    // each request the next, 16 go now and the 17th stays queued for the next frame.
    for (int pass = 0; pass < kMaxCascade && !destroyQueue_.empty(); ++pass) {
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& o : queue)
            DestroyNow(*o);
    }
    if (!destroyQueue_.empty())
        core::Log::WarningF("{} destroys requested while destroying wait for the next frame",
                            destroyQueue_.size());
    Compact();
    FreeRetired();
}

void World::Compact() {
    // Moving entries during a pass would make its index skip some or visit others twice.
    if (iterating_ > 0) return;
    // Empty slots cost a test each per pass; squeeze them out once a quarter of a list is dead.
    if (deadObjectSlots_ > 0 && deadObjectSlots_ * 4 >= objects_.size()) {
        std::size_t out = 0;
        for (std::size_t i = 0; i < objects_.size(); ++i) {
            if (!objects_[i]) continue;
            // The slot is written before the move, which can leave this entry empty. Order is
            // kept: A, null, B becomes A, B, and B's slot goes from 2 to 1.
            objects_[i]->slot_ = static_cast<std::ptrdiff_t>(out);
            objects_[out++] = std::move(objects_[i]);
        }
        objects_.resize(out);
        deadObjectSlots_ = 0;
    }
    if (deadBehaviourSlots_ > 0 && deadBehaviourSlots_ * 4 >= behaviours_.size()) {
        std::size_t out = 0;
        for (std::size_t i = 0; i < behaviours_.size(); ++i) {
            if (!behaviours_[i]) continue;
            behaviours_[i]->slot_ = static_cast<std::ptrdiff_t>(out);
            behaviours_[out++] = behaviours_[i];
        }
        behaviours_.resize(out);
        deadBehaviourSlots_ = 0;
    }
}

void World::FreeRetired() {
    // Freeing may run destructors that retire more; loop until none is left.
    for (int pass = 0; pass < kMaxCascade && !retired_.empty(); ++pass) {
        // Destructors may call Retire, so the list is emptied through a local copy while retired_
        // is free to grow. An object that someone else still shares outlives this.
        auto retired = std::move(retired_);
        retired_.clear();
        retired.clear();
    }
}

void World::DestroyEverything() {
    for (int pass = 0; pass < kMaxCascade && liveObjects_ > 0; ++pass) {
        // Roots are gathered first because DestroyNow changes objects_; destroying a root takes
        // its subtree along. Objects created by the callbacks fall to a later pass.
        std::vector<std::shared_ptr<GameObject>> roots;
        for (auto& o : objects_)
            if (o && !o->destroyed_ && !o->parent_) roots.push_back(o);
        for (auto& root : roots)
            DestroyNow(*root);
    }
    if (liveObjects_ > 0)
        core::Log::ErrorF("{} objects were still being created while the world shut down", liveObjects_);
}

// Visits components whether or not they are enabled or started, as long as they are awake on an
// active object. Those registered by a handler are left out of the current broadcast.
template <typename F> void World::ForEachAwakeComponent(F&& f) {
    ++iterating_;
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = behaviours_[i];
        if (!c || c->destroyed_ || !c->awoken_ || !c->gameObject_ || !c->gameObject_->activeInHierarchy_)
            continue;
        f(*c);
    }
    --iterating_;
}

void World::BroadcastApplicationPause(bool paused) {
    ForEachAwakeComponent(
        [&](Component& c) { Invoke(c, "OnApplicationPause", [&] { c.OnApplicationPause(paused); }); });
}

void World::BroadcastApplicationFocus(bool hasFocus) {
    ForEachAwakeComponent(
        [&](Component& c) { Invoke(c, "OnApplicationFocus", [&] { c.OnApplicationFocus(hasFocus); }); });
}

void World::BroadcastApplicationQuit() {
    ForEachAwakeComponent(
        [&](Component& c) { Invoke(c, "OnApplicationQuit", [&] { c.OnApplicationQuit(); }); });
}

} // namespace engine
