#pragma once
// The dependency-injection container. One project-wide container lives as long as the app; each scene
// has one whose parent is the container above it. A child resolves what it does not bind from its
// parents; a binding always builds with its own container's bindings.
//
// Binding (order matters: it is the order of every list and of the life cycle):
//   c.Bind<Foo>().AsSingle();                         Foo, built on first resolve
//   c.Bind<IFoo>().To<Foo>().AsSingle().NonLazy();    IFoo, built when the container initializes
//   c.Bind<IFoo, IBar, Foo>().To<Foo>().AsSingle();   one Foo under three types
//   c.BindInterfacesTo<Foo, IFoo>().AsSingle();       IFoo plus the life-cycle hooks Foo implements
//   c.BindInterfacesAndSelfTo<Foo, IFoo>().AsSingle();  the same plus Foo itself
//   c.Bind<Settings>().WithId("x").FromInstance(ptr);  c.Bind<IFoo>().FromMethod([](DiContainer& c) {...});
// Without AsSingle a binding is transient (a new object on every resolve).
// The life-cycle hooks (IInitializable, ITickable, ILateTickable, IDisposable, ILateDisposable) are only
// driven for bindings that list them, which BindInterfacesTo/BindInterfacesAndSelfTo do on their own.
//
// Building: see core/di/Inject.h for constructor (`using Inject = core::Deps<...>`) and Construct
// injection. Singles are stored before Construct runs, so two singles may reach each other through
// Construct; a cycle through constructors (or FromMethod) is reported as an error naming the chain.
//
// Life cycle: Initialize() builds the NonLazy bindings, then every IInitializable/ITickable/ILateTickable
// binding, then calls Initialize on each, in binding order. Tick()/LateTick() run every frame. Dispose()
// calls Dispose then LateDispose on the objects that exist, in binding order (an exception is logged and
// the rest still run), then lets go of every instance (transients handed out by Resolve belong to
// whoever asked for them). Before any of that, every service the container built (not one bound
// FromInstance) that derives from ServiceLifetime has its lifetime ended, so its work stops before
// anything is torn down. An exception from Initialize or Tick goes to the caller. A container that is
// destroyed undisposed disposes itself. Bindings are closed once Initialize() has run. A service that
// keeps a shared_ptr to its own container keeps it alive until Dispose() lets go of the service.
//
// ResolveAll<T>() lists the parent's bindings first, then this container's, each in binding order.
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/di/DiException.h"
#include "core/di/Inject.h"
#include "core/di/Installer.h"
#include "core/di/Lifecycle.h"
#include "core/di/MemoryPool.h"
#include "core/di/PlaceholderFactory.h"
#include "core/di/ServiceLifetime.h"
#include "core/di/TypeName.h"

namespace core {

class DiContainer;

namespace detail {

using AnyPtr = std::shared_ptr<void>;

struct Contract {
    std::type_index type;
    const std::string* name;
    AnyPtr (*cast)(const AnyPtr& concrete); // null until the binding knows its concrete type
};

enum class Scope { Transient, Single };

struct Binding;
// Tells the owner that a binding's list of types changed, so its lookup index is redone.
void NoteContractsChanged(Binding& binding);

struct Binding {
    DiContainer* owner = nullptr;
    std::vector<Contract> contracts;
    InjectId id;
    Scope scope = Scope::Transient;
    bool eager = false;
    const std::string* concreteName = nullptr;
    std::function<AnyPtr(DiContainer&)> create;
    void (*inject)(DiContainer&, const AnyPtr&) = nullptr;
    void (*endLifetime)(const AnyPtr&) = nullptr; // for a built object that has a ServiceLifetime
    AnyPtr instance;          // the single, or the given instance
    AnyPtr lifecycleInstance; // a transient binding's one object driven by the life cycle
    bool indexed = false;     // its contracts are in the owner's lookup index

    const Contract* Find(std::type_index type) const {
        for (auto& c : contracts)
            if (c.type == type) return &c;
        return nullptr;
    }
    std::string Describe() const;
};

template <typename D> struct DepTraits;

template <typename T>
concept HasInjectList = requires {
    typename T::Inject;
};
template <typename T>
concept HasConstruct = requires {
    &T::Construct;
};

template <typename T, typename List, typename... A> struct ConstructibleWithDeps : std::false_type {};
template <typename T, typename... D, typename... A>
struct ConstructibleWithDeps<T, Deps<D...>, A...>
    : std::is_constructible<T, typename DepTraits<D>::Param..., A...> {};

// Whether the container can build T on its own with these runtime arguments.
template <typename T, typename... A> constexpr bool Instantiable() {
    if constexpr (!std::is_object_v<T> || std::is_abstract_v<T>)
        return false;
    else if constexpr (HasInjectList<T>)
        return ConstructibleWithDeps<T, typename T::Inject, A...>::value;
    else
        return std::is_constructible_v<T, A...>;
}

template <typename T, typename... A> std::shared_ptr<T> ConstructNew(DiContainer& c, A&&... extra);
template <typename T> void InjectErased(DiContainer& c, const AnyPtr& object);
template <typename D, typename... Cs> void SetConcrete(Binding& b, bool autoLifecycle);

template <typename T, typename... A> struct FactorySig {};
template <typename T, typename... A> FactorySig<T, A...> FactorySigOf(const PlaceholderFactory<T, A...>*);

} // namespace detail

template <typename... Cs> class ContractBinder;
template <typename TFactory,
          typename Sig = decltype(detail::FactorySigOf(static_cast<const TFactory*>(nullptr)))>
class FactoryBinder;
template <typename TPool> class MemoryPoolBinder;

class DiContainer : public std::enable_shared_from_this<DiContainer> {
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    static std::shared_ptr<DiContainer> Create(std::shared_ptr<DiContainer> parent = nullptr) {
        return std::make_shared<DiContainer>(Passkey{}, std::move(parent));
    }
    DiContainer(Passkey, std::shared_ptr<DiContainer> parent) : parent_(std::move(parent)) {}
    ~DiContainer();
    DiContainer(const DiContainer&) = delete;
    DiContainer& operator=(const DiContainer&) = delete;

    const std::shared_ptr<DiContainer>& Parent() const { return parent_; }
    std::shared_ptr<DiContainer> CreateSubContainer() { return Create(shared_from_this()); }

    // ---- binding
    template <typename... Cs> ContractBinder<Cs...> Bind();
    template <typename C, typename... Interfaces> ContractBinder<Interfaces...> BindInterfacesTo();
    template <typename C, typename... Interfaces> ContractBinder<C, Interfaces...> BindInterfacesAndSelfTo();
    // A single factory (a PlaceholderFactory<T, Args...> or a class derived from one).
    template <typename TFactory> FactoryBinder<TFactory> BindFactory();
    // A single pool (a MemoryPool<T, Args...> or a class derived from one), filled when the container
    // initializes and disposed with it.
    template <typename TPool> MemoryPoolBinder<TPool> BindMemoryPool();

    void Install(Installer& installer) { installer.InstallBindings(*this); }
    // Builds the installer through the container (it may have collaborators), then runs it.
    template <typename TInstaller, typename... A> void Install(A&&... args) {
        Instantiate<TInstaller>(std::forward<A>(args)...)->InstallBindings(*this);
    }

    // ---- resolving
    // Throws DiException naming the type when nothing (or more than one binding) matches.
    template <typename T> std::shared_ptr<T> Resolve(const InjectId& id = {});
    // Null when nothing matches.
    template <typename T> std::shared_ptr<T> TryResolve(const InjectId& id = {});
    template <typename T> std::vector<std::shared_ptr<T>> ResolveAll(const InjectId& id = {});
    template <typename T> bool HasBinding(const InjectId& id = {}) const;
    // Builds a T that is not bound: injected collaborators first, then `extra` to its constructor,
    // then its Construct.
    template <typename T, typename... A> std::shared_ptr<T> Instantiate(A&&... extra);
    // Calls the object's Construct with resolved arguments (nothing when it has none).
    template <typename T> void Inject(T& object);
    template <typename T> void Inject(const std::shared_ptr<T>& object) { Inject(*object); }
    // Injects every object as Inject does. A collaborator that is one object for all (a single, or a
    // given instance) is resolved once for the whole list; when any is made anew per resolve, each
    // object resolves its own, as Inject would.
    template <typename T> void InjectEach(const std::vector<T*>& objects);
    // Whether every Resolve<T> (TryResolve<T> when not `required`) hands out the same object: false
    // when no binding (or more than one) matches, so that resolving reports it.
    template <typename T> bool ResolvesToOneObject(const InjectId& id = {}, bool required = true) const;

    // ---- life cycle
    void Initialize();
    void Tick();
    void LateTick();
    void Dispose();
    bool IsInitialized() const { return initialized_; }
    bool IsDisposed() const { return disposed_; }

private:
    detail::Binding& AddBinding(const std::string& what);
    detail::AnyPtr ResolveErased(std::type_index type, const std::string& name, const InjectId& id,
                                 bool required);
    void ResolveAllErased(std::type_index type, const InjectId& id, std::vector<detail::AnyPtr>& out);
    bool HasBindingErased(std::type_index type, const InjectId& id) const;
    bool ResolvesToOneObjectErased(std::type_index type, const InjectId& id, bool required) const;
    detail::AnyPtr Produce(detail::Binding& binding);
    detail::AnyPtr LifecycleObject(detail::Binding& binding);
    void Release(detail::AnyPtr& ptr);

    // Lookups go through an index from a type's hash to the bindings that list it, in binding order,
    // kept up to date as bindings are added and redone when an indexed binding's types change.
    struct Candidate {
        detail::Binding* binding;
        std::size_t contract; // its place in binding->contracts
    };
    const std::vector<Candidate>* Candidates(std::size_t hash) const;
    friend void detail::NoteContractsChanged(detail::Binding& binding);

    struct BusyScope {
        explicit BusyScope(DiContainer& c) : c(c) { ++c.busy_; }
        ~BusyScope();
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;
        DiContainer& c;
    };

    std::shared_ptr<DiContainer> parent_;
    std::vector<std::unique_ptr<detail::Binding>> bindings_;
    std::vector<ITickable*> tickables_;
    std::vector<ILateTickable*> lateTickables_;
    std::vector<detail::AnyPtr> graveyard_; // instances let go of while a hook was still running
    mutable std::unordered_map<std::size_t, std::vector<Candidate>> index_;
    mutable std::size_t indexedCount_ = 0; // bindings_[0, indexedCount_) are in index_
    int busy_ = 0;
    bool initialized_ = false;
    bool disposed_ = false;
};

// ---------------------------------------------------------------------------------------------------
// Binders

template <typename... Cs> class ContractBinder {
public:
    ContractBinder(detail::Binding& binding, bool autoLifecycle)
        : b_(&binding), autoLifecycle_(autoLifecycle) {
        (b_->contracts.push_back({typeid(Cs), &TypeName<Cs>(), nullptr}), ...);
        detail::NoteContractsChanged(*b_);
        if constexpr (sizeof...(Cs) == 1) To<Cs...>();
    }

    // The type built for the bound types; each must be a base of C (or C itself).
    template <typename C> ContractBinder& To() {
        detail::SetConcrete<C, Cs...>(*b_, autoLifecycle_);
        return *this;
    }
    ContractBinder& WithId(InjectId id) {
        b_->id = std::move(id);
        return *this;
    }
    ContractBinder& AsSingle() {
        b_->scope = detail::Scope::Single;
        return *this;
    }
    ContractBinder& AsTransient() {
        b_->scope = detail::Scope::Transient;
        return *this;
    }
    // Built when the container initializes instead of on first resolve.
    ContractBinder& NonLazy() {
        b_->eager = true;
        return *this;
    }
    // The binding answers with this object; it is not injected.
    template <typename D> ContractBinder& FromInstance(std::shared_ptr<D> instance) {
        if (!instance) throw DiException("FromInstance was given no object for " + b_->Describe());
        detail::SetConcrete<D, Cs...>(*b_, autoLifecycle_);
        b_->create = nullptr;
        b_->inject = nullptr;
        b_->endLifetime = nullptr; // its lifetime belongs to whoever made it
        b_->instance = std::move(instance);
        return *this;
    }
    // The binding's objects come from `make(DiContainer&)`, which returns a std::shared_ptr.
    template <typename F> ContractBinder& FromMethod(F make) {
        using Result = std::invoke_result_t<F&, DiContainer&>;
        using D = typename Result::element_type;
        detail::SetConcrete<D, Cs...>(*b_, autoLifecycle_);
        b_->inject = nullptr;
        b_->create = [make = std::move(make)](DiContainer& c) mutable -> detail::AnyPtr { return make(c); };
        return *this;
    }

private:
    detail::Binding* b_;
    bool autoLifecycle_;
};

template <typename TFactory, typename T, typename... A>
class FactoryBinder<TFactory, detail::FactorySig<T, A...>> {
public:
    using Make = std::function<std::shared_ptr<T>(DiContainer&, A...)>;

    explicit FactoryBinder(detail::Binding& binding) : b_(&binding) { FromNew(); }

    FactoryBinder& WithId(InjectId id) {
        b_->id = std::move(id);
        return *this;
    }
    // Create(args...) builds a new T: collaborators injected, then args to the constructor.
    FactoryBinder& FromNew() {
        if constexpr (detail::Instantiable<T, A...>()) {
            SetMake([](DiContainer& c, A... args) { return c.Instantiate<T>(std::forward<A>(args)...); });
        } else {
            SetMake([](DiContainer&, A...) -> std::shared_ptr<T> {
                throw DiException("Factory of '" + TypeName<T>() + "' cannot build it; bind it FromMethod");
            });
        }
        return *this;
    }
    // Create(args...) returns make(container, args...).
    template <typename F> FactoryBinder& FromMethod(F make) {
        SetMake(Make(std::move(make)));
        return *this;
    }
    // Create(args...) spawns from a pool made for this factory: T implements IPoolable<A..., IMemoryPool*>
    // and returns itself with pool->Despawn(this). Items are built by the container, or by
    // makeItem(container). The pool is filled when the container initializes.
    FactoryBinder& FromPoolableMemoryPool(MemoryPoolSettings settings = {}) {
        if constexpr (detail::Instantiable<T>()) {
            return FromPoolableMemoryPool(settings, [](DiContainer& c) { return c.Instantiate<T>(); });
        } else {
            static_assert(detail::Instantiable<T>(), "the container cannot build the items; pass makeItem");
            return *this;
        }
    }
    template <typename F> FactoryBinder& FromPoolableMemoryPool(MemoryPoolSettings settings, F makeItem) {
        using Pool = PoolableMemoryPool<T, A..., IMemoryPool*>;
        std::function<std::shared_ptr<T>(DiContainer&)> item(std::move(makeItem));
        b_->eager = true;
        b_->create = [settings, item](DiContainer& c) -> detail::AnyPtr {
            auto factory = c.Instantiate<TFactory>();
            auto pool = std::make_shared<Pool>();
            std::weak_ptr<DiContainer> weak = c.weak_from_this();
            pool->Configure(settings, [weak, item]() -> std::shared_ptr<T> { return item(*Lock(weak)); });
            factory->SetCreator(
                [pool](A... args) { return pool->Spawn(std::forward<A>(args)..., pool.get()); });
            return factory;
        };
        return *this;
    }

private:
    static std::shared_ptr<DiContainer> Lock(const std::weak_ptr<DiContainer>& weak) {
        auto c = weak.lock();
        if (!c) throw DiException("Factory of '" + TypeName<T>() + "' was used after its container was gone");
        return c;
    }
    void SetMake(Make make) {
        b_->eager = false;
        b_->create = [make = std::move(make)](DiContainer& c) -> detail::AnyPtr {
            auto factory = c.Instantiate<TFactory>();
            std::weak_ptr<DiContainer> weak = c.weak_from_this();
            factory->SetCreator([weak, make](A... args) -> std::shared_ptr<T> {
                return make(*Lock(weak), std::forward<A>(args)...);
            });
            return factory;
        };
    }

    detail::Binding* b_;
};

template <typename TPool> class MemoryPoolBinder {
    using Item = typename TPool::ItemType;
    struct State {
        MemoryPoolSettings settings;
        std::function<std::shared_ptr<Item>(DiContainer&)> make;
    };

public:
    explicit MemoryPoolBinder(detail::Binding& binding) : b_(&binding), state_(std::make_shared<State>()) {
        if constexpr (detail::Instantiable<Item>())
            state_->make = [](DiContainer& c) { return c.Instantiate<Item>(); };
        b_->create = [state = state_](DiContainer& c) -> detail::AnyPtr {
            if (!state->make)
                throw DiException("Pool of '" + TypeName<Item>() +
                                  "' has no way to make items; bind it FromMethod");
            auto pool = c.Instantiate<TPool>();
            std::weak_ptr<DiContainer> weak = c.weak_from_this();
            auto make = state->make;
            pool->Configure(state->settings, [weak, make]() -> std::shared_ptr<Item> {
                auto container = weak.lock();
                if (!container)
                    throw DiException("Pool of '" + TypeName<Item>() + "' outlived its container");
                return make(*container);
            });
            return pool;
        };
    }

    MemoryPoolBinder& WithId(InjectId id) {
        b_->id = std::move(id);
        return *this;
    }
    MemoryPoolBinder& WithInitialSize(std::size_t size) {
        state_->settings.initialSize = size;
        return *this;
    }
    MemoryPoolBinder& WithMaxSize(std::size_t size) {
        state_->settings.maxSize = size;
        return *this;
    }
    MemoryPoolBinder& ExpandByOneAtATime() {
        state_->settings.expandMethod = PoolExpandMethod::OneAtATime;
        return *this;
    }
    MemoryPoolBinder& ExpandByDoubling() {
        state_->settings.expandMethod = PoolExpandMethod::Double;
        return *this;
    }
    MemoryPoolBinder& WithFixedSize(std::size_t size) {
        state_->settings.initialSize = size;
        state_->settings.expandMethod = PoolExpandMethod::Disabled;
        return *this;
    }
    // Items come from make(container), which returns a std::shared_ptr to an item.
    template <typename F> MemoryPoolBinder& FromMethod(F make) {
        state_->make = std::move(make);
        return *this;
    }

private:
    detail::Binding* b_;
    std::shared_ptr<State> state_;
};

// ---------------------------------------------------------------------------------------------------
// Dependency spellings (see core/di/Inject.h)

namespace detail {

// Shared: whether the resolved argument is the same for every object (see InjectEach).
template <typename D> struct DepTraits {
    using Param = std::shared_ptr<D>;
    static Param Resolve(DiContainer& c) { return c.Resolve<D>(); }
    static bool Shared(const DiContainer& c) { return c.ResolvesToOneObject<D>(); }
};
template <typename X> struct DepTraits<std::shared_ptr<X>> : DepTraits<X> {};
template <typename X> struct DepTraits<Optional<X>> {
    using Param = Optional<X>;
    static Param Resolve(DiContainer& c) { return Optional<X>(c.TryResolve<X>()); }
    static bool Shared(const DiContainer& c) { return c.ResolvesToOneObject<X>({}, false); }
};
template <typename X, FixedString Id> struct DepTraits<Named<X, Id>> {
    using Param = Named<X, Id>;
    static Param Resolve(DiContainer& c) { return Named<X, Id>(c.Resolve<X>(InjectId(Id.View()))); }
    static bool Shared(const DiContainer& c) { return c.ResolvesToOneObject<X>(InjectId(Id.View())); }
};
template <typename X> struct DepTraits<All<X>> {
    using Param = std::vector<std::shared_ptr<X>>;
    static Param Resolve(DiContainer& c) { return c.ResolveAll<X>(); }
    static bool Shared(const DiContainer&) { return false; } // rare in Construct: resolved per object
};
template <typename X> struct DepTraits<std::vector<std::shared_ptr<X>>> : DepTraits<All<X>> {};

template <typename T, typename... D, typename... A>
std::shared_ptr<T> ConstructWithDeps(DiContainer& c, Deps<D...>, A&&... extra) {
    // A braced list resolves the collaborators left to right, so lazy singles are built in list order.
    std::tuple<typename DepTraits<D>::Param...> deps{DepTraits<D>::Resolve(c)...};
    return std::apply(
        [&](auto&... d) { return std::make_shared<T>(std::move(d)..., std::forward<A>(extra)...); }, deps);
}

template <typename T, typename... A> std::shared_ptr<T> ConstructNew(DiContainer& c, A&&... extra) {
    if constexpr (HasInjectList<T>) {
        return ConstructWithDeps<T>(c, typename T::Inject{}, std::forward<A>(extra)...);
    } else {
        static_assert(std::is_constructible_v<T, A&&...>,
                      "the container cannot build this type: give it `using Inject = core::Deps<...>` and a "
                      "matching constructor, or bind it FromInstance/FromMethod");
        return std::make_shared<T>(std::forward<A>(extra)...);
    }
}

template <typename T, typename R, typename C, typename... P>
void CallConstruct(DiContainer& c, T& object, R (C::*method)(P...)) {
    std::tuple<typename DepTraits<std::decay_t<P>>::Param...> args{DepTraits<std::decay_t<P>>::Resolve(c)...};
    std::apply([&](auto&... a) { (object.*method)(std::move(a)...); }, args);
}
template <typename T, typename R, typename C, typename... P>
void CallConstruct(DiContainer& c, T& object, R (C::*method)(P...) noexcept) {
    std::tuple<typename DepTraits<std::decay_t<P>>::Param...> args{DepTraits<std::decay_t<P>>::Resolve(c)...};
    std::apply([&](auto&... a) { (object.*method)(std::move(a)...); }, args);
}

template <typename T, typename Method, typename... P>
void ConstructEach(DiContainer& c, const std::vector<T*>& objects, Method method) {
    if (objects.empty()) return;
    if (!(DepTraits<std::decay_t<P>>::Shared(c) && ...)) {
        for (T* object : objects)
            CallConstruct(c, *object, method);
        return;
    }
    const std::tuple<typename DepTraits<std::decay_t<P>>::Param...> args{DepTraits<std::decay_t<P>>::Resolve(c)...};
    for (T* object : objects) {
        auto copy = args;
        std::apply([&](auto&... a) { (object->*method)(std::move(a)...); }, copy);
    }
}
template <typename T, typename R, typename C, typename... P>
void CallConstructEach(DiContainer& c, const std::vector<T*>& objects, R (C::*method)(P...)) {
    ConstructEach<T, decltype(method), P...>(c, objects, method);
}
template <typename T, typename R, typename C, typename... P>
void CallConstructEach(DiContainer& c, const std::vector<T*>& objects, R (C::*method)(P...) noexcept) {
    ConstructEach<T, decltype(method), P...>(c, objects, method);
}

template <typename T> void InjectErased(DiContainer& c, const AnyPtr& object) {
    c.Inject(*static_cast<T*>(object.get()));
}

template <typename D> void EndLifetimeOf(const AnyPtr& object) {
    ServiceLifetimeAccess::End(*static_cast<D*>(object.get()));
}

template <typename From, typename To> AnyPtr UpCast(const AnyPtr& p) {
    return std::shared_ptr<To>(std::static_pointer_cast<From>(p));
}

template <typename D, typename C> void AddContract(Binding& b) {
    if (b.Find(typeid(C)) == nullptr) b.contracts.push_back({typeid(C), &TypeName<C>(), &UpCast<D, C>});
}

template <typename D, typename... Cs> void SetConcrete(Binding& b, bool autoLifecycle) {
    static_assert((std::is_convertible_v<D*, Cs*> && ...),
                  "the built type must derive from every bound type");
    b.contracts.clear();
    (AddContract<D, Cs>(b), ...);
    if (autoLifecycle) {
        if constexpr (std::is_base_of_v<IInitializable, D>) AddContract<D, IInitializable>(b);
        if constexpr (std::is_base_of_v<ITickable, D>) AddContract<D, ITickable>(b);
        if constexpr (std::is_base_of_v<ILateTickable, D>) AddContract<D, ILateTickable>(b);
        if constexpr (std::is_base_of_v<IDisposable, D>) AddContract<D, IDisposable>(b);
        if constexpr (std::is_base_of_v<ILateDisposable, D>) AddContract<D, ILateDisposable>(b);
    }
    b.concreteName = &TypeName<D>();
    b.instance.reset();
    b.create = nullptr;
    b.inject = nullptr;
    b.endLifetime = nullptr;
    if constexpr (std::is_base_of_v<ServiceLifetime, D>) b.endLifetime = &EndLifetimeOf<D>;
    if constexpr (Instantiable<D>()) {
        b.create = [](DiContainer& c) -> AnyPtr { return ConstructNew<D>(c); };
        if constexpr (HasConstruct<D>) b.inject = &InjectErased<D>;
    }
    NoteContractsChanged(b);
}

} // namespace detail

// ---------------------------------------------------------------------------------------------------
// DiContainer templates

template <typename... Cs> ContractBinder<Cs...> DiContainer::Bind() {
    static_assert(sizeof...(Cs) > 0, "Bind<...>() needs at least one type");
    std::string names;
    ((names += (names.empty() ? "" : ", ") + TypeName<Cs>()), ...);
    return ContractBinder<Cs...>(AddBinding(names), false);
}

template <typename C, typename... Interfaces> ContractBinder<Interfaces...> DiContainer::BindInterfacesTo() {
    ContractBinder<Interfaces...> binder(AddBinding(TypeName<C>()), true);
    binder.template To<C>();
    return binder;
}

template <typename C, typename... Interfaces>
ContractBinder<C, Interfaces...> DiContainer::BindInterfacesAndSelfTo() {
    ContractBinder<C, Interfaces...> binder(AddBinding(TypeName<C>()), true);
    binder.template To<C>();
    return binder;
}

template <typename TFactory> FactoryBinder<TFactory> DiContainer::BindFactory() {
    detail::Binding& b = AddBinding(TypeName<TFactory>());
    b.contracts.push_back({typeid(TFactory), &TypeName<TFactory>(), nullptr});
    detail::SetConcrete<TFactory, TFactory>(b, false);
    b.scope = detail::Scope::Single;
    return FactoryBinder<TFactory>(b);
}

template <typename TPool> MemoryPoolBinder<TPool> DiContainer::BindMemoryPool() {
    detail::Binding& b = AddBinding(TypeName<TPool>());
    detail::SetConcrete<TPool, TPool>(b, true);
    b.scope = detail::Scope::Single;
    b.eager = true;
    return MemoryPoolBinder<TPool>(b);
}

template <typename T> std::shared_ptr<T> DiContainer::Resolve(const InjectId& id) {
    if constexpr (std::is_same_v<T, DiContainer>)
        return shared_from_this();
    else
        return std::static_pointer_cast<T>(ResolveErased(typeid(T), TypeName<T>(), id, true));
}

template <typename T> std::shared_ptr<T> DiContainer::TryResolve(const InjectId& id) {
    if constexpr (std::is_same_v<T, DiContainer>)
        return shared_from_this();
    else
        return std::static_pointer_cast<T>(ResolveErased(typeid(T), TypeName<T>(), id, false));
}

template <typename T> std::vector<std::shared_ptr<T>> DiContainer::ResolveAll(const InjectId& id) {
    std::vector<detail::AnyPtr> found;
    ResolveAllErased(typeid(T), id, found);
    std::vector<std::shared_ptr<T>> out;
    out.reserve(found.size());
    for (auto& p : found)
        out.push_back(std::static_pointer_cast<T>(p));
    return out;
}

template <typename T> bool DiContainer::HasBinding(const InjectId& id) const {
    if constexpr (std::is_same_v<T, DiContainer>)
        return true;
    else
        return HasBindingErased(typeid(T), id);
}

template <typename T, typename... A> std::shared_ptr<T> DiContainer::Instantiate(A&&... extra) {
    auto object = detail::ConstructNew<T>(*this, std::forward<A>(extra)...);
    Inject(*object);
    return object;
}

template <typename T> void DiContainer::Inject(T& object) {
    if constexpr (detail::HasConstruct<T>) detail::CallConstruct(*this, object, &T::Construct);
}

template <typename T> void DiContainer::InjectEach(const std::vector<T*>& objects) {
    if constexpr (detail::HasConstruct<T>) detail::CallConstructEach(*this, objects, &T::Construct);
}

template <typename T> bool DiContainer::ResolvesToOneObject(const InjectId& id, bool required) const {
    if constexpr (std::is_same_v<T, DiContainer>)
        return true;
    else
        return ResolvesToOneObjectErased(typeid(T), id, required);
}

} // namespace core
