/*
 * Finds, builds and retires objects described by bindings. A lookup goes through a lazily built
 * type index, from this container up through its parents, and Produce then makes or reuses the
 * object. Bindings must be added before Initialize, which checks them, builds the life cycle
 * objects and starts them; Tick and LateTick then drive the collected objects until Dispose.
 * Building shares a per-thread chain that reveals cycles, and a busy count delays the release of
 * objects while container calls are still running.
 */
#include "core/di/DiContainer.h"

#include <algorithm>
#include <unordered_set>

#include "core/log/Log.h"

namespace core {
namespace {

// The bindings being built right now, innermost last. One thread builds at a time (the main loop).
thread_local std::vector<const detail::Binding*> t_building;

// Gives the chain outermost first, such as "A -> B" when building A led to B.
std::string BuildingChain() {
    std::string chain;
    for (auto* b : t_building) {
        if (!chain.empty()) chain += " -> ";
        chain += b->concreteName ? *b->concreteName : b->Describe();
    }
    return chain;
}

std::string IdSuffix(const InjectId& id) {
    return id.Empty() ? std::string() : " with id '" + id.Value() + "'";
}

std::string Context() {
    return t_building.empty() ? std::string() : " (while building " + BuildingChain() + ")";
}

// Keeps the binding on the chain while it is built and injected. A single is stored before its
// Construct runs, so reaching it again from there returns it instead of looking like a cycle.
class BuildingEntry {
public:
    // The destructor pops even when building throws, so a failed build leaves no stale entry to be
    // mistaken for a cycle.
    explicit BuildingEntry(const detail::Binding& b) { t_building.push_back(&b); }
    ~BuildingEntry() { t_building.pop_back(); }
    BuildingEntry(const BuildingEntry&) = delete;
    BuildingEntry& operator=(const BuildingEntry&) = delete;
};

// Reads concreteName without a check, so callers rule out null first.
std::string CannotBuild(const detail::Binding& b) {
    return "Cannot build '" + *b.concreteName + "' for " + b.Describe() +
           ": it is abstract, or no constructor takes its Inject list (or nothing); use To<...>(), "
           "FromInstance or FromMethod";
}

} // namespace

std::string detail::Binding::Describe() const {
    std::string names;
    for (auto& c : contracts) {
        if (!names.empty()) names += ", ";
        names += *c.name;
    }
    return "the binding of " + (names.empty() ? std::string("nothing") : names) + IdSuffix(id);
}

void detail::NoteContractsChanged(Binding& b) {
    // A binding not yet indexed is picked up as it is on the next lookup; one already indexed may
    // have lost or gained types, so the index starts over.
    if (!b.indexed || b.owner == nullptr) return;
    // Only the indexed front part of the list carries the flag. Setting the count back to 0 makes
    // the next Candidates call index every binding again, in binding order.
    DiContainer& c = *b.owner;
    c.index_.clear();
    for (std::size_t i = 0; i < c.indexedCount_; ++i)
        c.bindings_[i]->indexed = false;
    c.indexedCount_ = 0;
}

// Indexes the bindings added since the last call, then looks up the hash. Different types may
// share a hash code, so callers must still compare the type itself. The result points into the
// index and is good only until the index changes.
const std::vector<DiContainer::Candidate>* DiContainer::Candidates(std::size_t hash) const {
    for (; indexedCount_ < bindings_.size(); ++indexedCount_) {
        detail::Binding& b = *bindings_[indexedCount_];
        for (std::size_t i = 0; i < b.contracts.size(); ++i)
            if (b.Find(b.contracts[i].type) == &b.contracts[i]) // a type listed twice counts once
                index_[b.contracts[i].type.hash_code()].push_back({&b, i});
        b.indexed = true;
    }
    const auto it = index_.find(hash);
    return it == index_.end() ? nullptr : &it->second;
}

DiContainer::BusyScope::~BusyScope() {
    // Only the outermost scope empties the graveyard. If a Tick leads to Dispose, the count goes
    // from 2 to 1 when Dispose ends, and the objects last until that Tick is done.
    if (--c.busy_ == 0) c.graveyard_.clear();
}

DiContainer::~DiContainer() {
    Dispose();
}

detail::Binding& DiContainer::AddBinding(const std::string& what) {
    if (disposed_) throw DiException("Tried to bind " + what + " in a disposed container");
    if (initialized_) throw DiException("Tried to bind " + what + " after the container was initialized");
    // Each binding is allocated on its own, so growth of the list does not move it; the index and
    // the building chain hold plain pointers to it.
    bindings_.push_back(std::make_unique<detail::Binding>());
    bindings_.back()->owner = this;
    return *bindings_.back();
}

// Returns the stored instance if there is one, otherwise creates an object and injects it. A
// binding that is not Single stores nothing here, so each call builds another object.
detail::AnyPtr DiContainer::Produce(detail::Binding& b) {
    if (b.instance) return b.instance;
    if (!b.create) {
        if (b.concreteName == nullptr)
            throw DiException(b.Describe() + " names no type to build; add To<...>()" + Context());
        throw DiException(CannotBuild(b) + Context());
    }
    // Checked before the entry is pushed. If A needs B and B needs A, the second request for A
    // finds it on the chain and throws instead of recursing without end.
    if (std::find(t_building.begin(), t_building.end(), &b) != t_building.end())
        throw DiException("Circular dependency: " + BuildingChain() + " -> " + *b.concreteName);

    BuildingEntry entry(b);
    // The factory gets the container the binding was added to, even when a child container made
    // the request.
    detail::AnyPtr object = b.create(*b.owner);
    if (!object)
        throw DiException("The method bound for '" + *b.concreteName + "' returned nothing" + Context());
    if (b.scope == detail::Scope::Single) b.instance = object;
    if (b.inject) {
        try {
            b.inject(*b.owner, object);
        } catch (...) {
            // Drops the half-injected object, so a later resolve builds a new one instead of
            // returning it.
            if (b.scope == detail::Scope::Single) b.instance.reset();
            throw;
        }
    }
    return object;
}

// The nearest container with a match wins, so a child's binding hides its parent's. Two matches in
// one container throw even when the request is optional; `required` decides only what happens when
// nothing is bound or a disposed container is reached.
detail::AnyPtr DiContainer::ResolveErased(std::type_index type, const std::string& name, const InjectId& id,
                                          bool required) {
    const std::size_t hash = type.hash_code();
    for (DiContainer* c = this; c != nullptr; c = c->parent_.get()) {
        if (c->disposed_) {
            if (!required) return nullptr;
            throw DiException("Tried to resolve '" + name + "' from a disposed container" + Context());
        }
        detail::Binding* match = nullptr;
        const detail::Contract* contract = nullptr;
        if (const auto* candidates = c->Candidates(hash)) {
            for (const Candidate& candidate : *candidates) {
                const detail::Contract& found = candidate.binding->contracts[candidate.contract];
                if (found.type != type || !(candidate.binding->id == id)) continue;
                if (match != nullptr)
                    throw DiException("Found more than one binding for '" + name + "'" + IdSuffix(id) +
                                      Context());
                match = candidate.binding;
                contract = &found;
            }
        }
        if (match != nullptr) {
            if (contract->cast == nullptr)
                throw DiException(match->Describe() + " names no type to build; add To<...>()" + Context());
            // The cast belongs to the matched contract, so the returned pointer is one to the
            // requested type, not to the concrete one.
            return contract->cast(c->Produce(*match));
        }
    }
    if (!required) return nullptr;
    throw DiException("No binding for '" + name + "'" + IdSuffix(id) + Context());
}

void DiContainer::ResolveAllErased(std::type_index type, const InjectId& id,
                                   std::vector<detail::AnyPtr>& out) {
    // Parents go first, so outer objects precede this container's own. Unlike a single resolve,
    // nothing is hidden and several matches are expected.
    if (parent_) parent_->ResolveAllErased(type, id, out);
    if (disposed_) return;
    const auto* candidates = Candidates(type.hash_code());
    if (candidates == nullptr) return;
    // Building one may add nothing here (bindings are closed), but copy the list so a rebuilt index
    // cannot pull it away mid-walk.
    const std::vector<Candidate> list = *candidates;
    for (const Candidate& candidate : list) {
        detail::Binding& b = *candidate.binding;
        const detail::Contract& found = b.contracts[candidate.contract];
        if (found.type != type || !(b.id == id)) continue;
        if (found.cast == nullptr)
            throw DiException(b.Describe() + " names no type to build; add To<...>()" + Context());
        auto cast = found.cast;
        out.push_back(cast(Produce(b)));
    }
}

// Answers from the bindings alone and builds nothing.
bool DiContainer::HasBindingErased(std::type_index type, const InjectId& id) const {
    const std::size_t hash = type.hash_code();
    for (const DiContainer* c = this; c != nullptr; c = c->parent_.get()) {
        if (const auto* candidates = c->Candidates(hash))
            for (const Candidate& candidate : *candidates)
                if (candidate.binding->contracts[candidate.contract].type == type && candidate.binding->id == id)
                    return true;
    }
    return false;
}

// Tells, without building, whether repeated resolves would give the same result. An ambiguous type
// does not qualify, nor does a binding that builds anew each time.
bool DiContainer::ResolvesToOneObjectErased(std::type_index type, const InjectId& id, bool required) const {
    const std::size_t hash = type.hash_code();
    for (const DiContainer* c = this; c != nullptr; c = c->parent_.get()) {
        if (c->disposed_) return false;
        const detail::Binding* match = nullptr;
        if (const auto* candidates = c->Candidates(hash))
            for (const Candidate& candidate : *candidates) {
                if (candidate.binding->contracts[candidate.contract].type != type || !(candidate.binding->id == id))
                    continue;
                if (match != nullptr) return false;
                match = candidate.binding;
            }
        if (match != nullptr) return match->scope == detail::Scope::Single || match->instance != nullptr;
    }
    // A missing optional type resolves to null each time, which counts as one result; a missing
    // required one would throw.
    return !required;
}

// A binding that is not Single still gets one kept object for its hooks, so Initialize, Tick and
// Dispose reach the same one. Ordinary resolves do not return that object.
detail::AnyPtr DiContainer::LifecycleObject(detail::Binding& b) {
    if (b.scope == detail::Scope::Single || b.instance) return Produce(b);
    if (!b.lifecycleInstance) b.lifecycleInstance = Produce(b);
    return b.lifecycleInstance;
}

void DiContainer::Initialize() {
    if (initialized_ || disposed_) return;
    // The whole list is checked before anything is built, so a faulty binding is reported while
    // the container is still open for binding.
    for (auto& b : bindings_) {
        if (b->concreteName == nullptr)
            throw DiException(b->Describe() + " names no type to build; add To<...>()");
        if (!b->instance && !b->create) throw DiException(CannotBuild(*b));
    }
    // Set before building starts: from here on AddBinding throws and a nested Initialize call
    // returns at once.
    initialized_ = true;
    // Holds the container in case a callback drops the last outside reference. It is declared
    // before the busy scope, so it is released after the graveyard has been emptied.
    auto self = weak_from_this().lock();
    BusyScope busy(*this);

    for (auto& b : bindings_)
        if (b->eager) LifecycleObject(*b);

    // Objects are collected first and started afterwards, so the first Initialize call already
    // finds every life cycle object of this container built.
    std::vector<IInitializable*> initializables;
    for (auto& b : bindings_) {
        if (auto* c = b->Find(typeid(IInitializable)))
            initializables.push_back(static_cast<IInitializable*>(c->cast(LifecycleObject(*b)).get()));
        if (auto* c = b->Find(typeid(ITickable)))
            tickables_.push_back(static_cast<ITickable*>(c->cast(LifecycleObject(*b)).get()));
        if (auto* c = b->Find(typeid(ILateTickable)))
            lateTickables_.push_back(static_cast<ILateTickable*>(c->cast(LifecycleObject(*b)).get()));
    }
    for (auto* i : initializables) {
        // One of these calls may dispose the container; the remaining objects are then not
        // started.
        if (disposed_) break;
        i->Initialize();
    }
}

void DiContainer::Tick() {
    if (tickables_.empty()) return;
    auto self = weak_from_this().lock(); // a tickable may drop the last outside reference to us
    BusyScope busy(*this);
    // The size is read again on each pass because a tickable may dispose the container, which
    // clears the list and ends the loop. An iterator would be left dangling.
    for (std::size_t i = 0; i < tickables_.size(); ++i)
        tickables_[i]->Tick();
}

void DiContainer::LateTick() {
    if (lateTickables_.empty()) return;
    auto self = weak_from_this().lock();
    BusyScope busy(*this);
    for (std::size_t i = 0; i < lateTickables_.size(); ++i)
        lateTickables_[i]->LateTick();
}

void DiContainer::Release(detail::AnyPtr& ptr) {
    if (!ptr) return;
    // While a container call is running, the object may be the one whose method is on the stack,
    // so its last reference is parked instead of dropped.
    if (busy_ > 0) graveyard_.push_back(std::move(ptr));
    ptr.reset();
}

void DiContainer::Dispose() {
    if (disposed_) return;
    // Set before any hook runs, so a nested Dispose returns at once and hooks can no longer
    // resolve from this container.
    disposed_ = true;
    auto self = weak_from_this().lock();
    BusyScope busy(*this);
    tickables_.clear();
    lateTickables_.clear();

    // Only objects that exist: nothing is built just to be disposed.
    auto run = [this](std::type_index hook, auto call) {
        // An object reachable through two bindings gets the hook once, since its second insert
        // fails.
        std::unordered_set<const void*> done;
        for (auto& b : bindings_) {
            const detail::Contract* c = b->Find(hook);
            const detail::AnyPtr& object = b->instance ? b->instance : b->lifecycleInstance;
            if (c == nullptr || !object) continue;
            detail::AnyPtr target = c->cast(object);
            if (!done.insert(target.get()).second) continue;
            // A hook that throws is logged and passed over, so the others still run.
            try {
                call(target.get());
            } catch (const std::exception& e) {
                Log::ErrorF("Error while disposing '{}': {}", *b->concreteName, e.what());
            } catch (...) {
                Log::ErrorF("Error while disposing '{}'", *b->concreteName);
            }
        }
    };
    // Lifetimes first: work the services started stops before any of them is torn down.
    for (auto& b : bindings_) {
        const detail::AnyPtr& object = b->instance ? b->instance : b->lifecycleInstance;
        if (b->endLifetime && object) b->endLifetime(object);
    }
    // Dispose runs on all existing objects before the first LateDispose, so late hooks can count
    // on that step being over.
    run(typeid(IDisposable), [](void* p) { static_cast<IDisposable*>(p)->Dispose(); });
    run(typeid(ILateDisposable), [](void* p) { static_cast<ILateDisposable*>(p)->LateDispose(); });

    // References are given up only after both rounds, so objects are still alive when another
    // one's hook uses them.
    for (auto& b : bindings_) {
        Release(b->instance);
        Release(b->lifecycleInstance);
    }
}

} // namespace core
