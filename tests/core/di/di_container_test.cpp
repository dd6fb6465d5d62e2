/*
 * Tests the dependency container from binding to disposal: singles and transients, ids, parent and
 * child containers, injection, cycles, life-cycle hooks and installers. Sample types name their
 * needs in an Inject list for the constructor or as parameters of Construct; the tests bind them,
 * resolve them and compare object identity, recorded calls or exception text. Greeter counts how
 * often it is built, which shows whether an object was shared or made anew, and Journal keeps hook
 * calls in order. Bindings are made before Initialize, which closes the container to new ones, and
 * Dispose ends its use.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/di/DiContainer.h"
#include "core/log/Log.h"

namespace {

using core::DiContainer;
using core::DiException;

// Records every life-cycle call, shared by the services of one test.
struct Journal {
    std::vector<std::string> lines;
    void Add(std::string s) { lines.push_back(std::move(s)); }
};

class IGreeter {
public:
    virtual ~IGreeter() = default;
    virtual std::string Greet() const = 0;
};
class ICounter {
public:
    virtual ~ICounter() = default;
    virtual int Next() = 0;
};

// Two interfaces at different offsets: a wrong cast would show up as a wrong call or a crash.
class Greeter : public IGreeter, public ICounter {
public:
    // Static, so the count covers every Greeter in the program; the fixture sets it back to 0
    // before each test.
    static inline int made = 0;
    Greeter() { ++made; }
    std::string Greet() const override { return "hello"; }
    int Next() override { return ++count_; }

private:
    int count_ = 0;
};

class DiContainerTest : public ::testing::Test {
protected:
    void SetUp() override { Greeter::made = 0; }
    std::shared_ptr<DiContainer> c = DiContainer::Create();
};

TEST_F(DiContainerTest, SinglesAreLazyAndSharedTransientsAreNewEachTime) {
    c->Bind<Greeter>().AsSingle();
    EXPECT_EQ(Greeter::made, 0);
    auto a = c->Resolve<Greeter>();
    auto b = c->Resolve<Greeter>();
    EXPECT_EQ(a, b);
    EXPECT_EQ(Greeter::made, 1);

    auto t = DiContainer::Create();
    t->Bind<Greeter>().AsTransient();
    // Both temporaries are alive during the comparison, so the second object cannot reuse the
    // first one's address and pass for the same.
    EXPECT_NE(t->Resolve<Greeter>(), t->Resolve<Greeter>());
    auto d = DiContainer::Create();
    d->Bind<Greeter>(); // transient unless told otherwise
    EXPECT_NE(d->Resolve<Greeter>(), d->Resolve<Greeter>());
}

TEST_F(DiContainerTest, NonLazySinglesAreBuiltWhenTheContainerInitializes) {
    c->Bind<Greeter>().AsSingle().NonLazy();
    EXPECT_EQ(Greeter::made, 0);
    c->Initialize();
    EXPECT_EQ(Greeter::made, 1);
    // Resolving after Initialize must hand out the object built there, so the count stays at 1.
    c->Resolve<Greeter>();
    EXPECT_EQ(Greeter::made, 1);
}

TEST_F(DiContainerTest, OneSingleAnswersForEveryTypeItIsBoundUnder) {
    c->Bind<IGreeter, ICounter, Greeter>().To<Greeter>().AsSingle();
    auto counter = c->Resolve<ICounter>();
    // The count goes from 1 to 2 over two separate lookups, which shows that both reached the same
    // object.
    EXPECT_EQ(counter->Next(), 1);
    EXPECT_EQ(c->Resolve<ICounter>()->Next(), 2);
    EXPECT_EQ(c->Resolve<IGreeter>()->Greet(), "hello");
    // The ICounter part lies at a different address from the start of the Greeter, so the pointer
    // is cast to ICounter before the two are compared.
    EXPECT_EQ(static_cast<ICounter*>(c->Resolve<Greeter>().get()), counter.get());
    EXPECT_EQ(Greeter::made, 1);
    EXPECT_FALSE(c->HasBinding<std::string>());
}

TEST_F(DiContainerTest, IdsSelectBindingsAndAnIdlessResolveDoesNotSeeThem) {
    // Ids may be text or enum values. Left has the value 0 and is not bound, and its lookup must
    // give null, not the binding without an id.
    enum class Slot { Left = 0, Right = 1 };
    c->Bind<std::string>().WithId("UICamera").FromInstance(std::make_shared<std::string>("ui"));
    c->Bind<std::string>().WithId(Slot::Right).FromInstance(std::make_shared<std::string>("right"));
    c->Bind<std::string>().FromInstance(std::make_shared<std::string>("plain"));

    EXPECT_EQ(*c->Resolve<std::string>("UICamera"), "ui");
    EXPECT_EQ(*c->Resolve<std::string>(Slot::Right), "right");
    EXPECT_EQ(*c->Resolve<std::string>(), "plain");
    EXPECT_EQ(c->TryResolve<std::string>(Slot::Left), nullptr);
    EXPECT_TRUE(c->HasBinding<std::string>("UICamera"));
    EXPECT_FALSE(c->HasBinding<std::string>("MainSceneCamera"));
}

TEST_F(DiContainerTest, UnboundAndAmbiguousResolvesNameTheType) {
    try {
        c->Resolve<IGreeter>();
        FAIL() << "expected DiException";
    } catch (const DiException& e) {
        EXPECT_NE(std::string(e.what()).find("IGreeter"), std::string::npos) << e.what();
    }
    // With nothing bound, TryResolve answers null where Resolve throws.
    EXPECT_EQ(c->TryResolve<IGreeter>(), nullptr);

    // The same binding made twice counts as two: Resolve cannot choose and throws, while
    // ResolveAll returns one object for each.
    c->Bind<IGreeter>().To<Greeter>().AsSingle();
    c->Bind<IGreeter>().To<Greeter>().AsSingle();
    EXPECT_THROW(c->Resolve<IGreeter>(), DiException);
    EXPECT_EQ(c->ResolveAll<IGreeter>().size(), 2u);
}

struct NeedsGreeter {
    void Construct(std::shared_ptr<IGreeter>) {}
};

TEST_F(DiContainerTest, AMissingCollaboratorIsReportedWithWhatNeededIt) {
    c->Bind<NeedsGreeter>().AsSingle();
    try {
        c->Resolve<NeedsGreeter>();
        FAIL() << "expected DiException";
    } catch (const DiException& e) {
        const std::string what = e.what();
        // The message has to name both the missing type and the type being built. The expected
        // text includes the way the anonymous namespace is spelled, so it depends on how type
        // names are printed.
        EXPECT_NE(what.find("No binding for '(anonymous namespace)::IGreeter'"), std::string::npos) << what;
        EXPECT_NE(what.find("while building (anonymous namespace)::NeedsGreeter"), std::string::npos) << what;
    }
}

TEST_F(DiContainerTest, AnAbstractBindingWithoutAConcreteTypeIsReportedAtInitialize) {
    c->Bind<IGreeter>().AsSingle();
    try {
        // An interface cannot be built, and Initialize has to find that out although nothing has
        // asked for the type yet.
        c->Initialize();
        FAIL() << "expected DiException";
    } catch (const DiException& e) {
        EXPECT_NE(std::string(e.what()).find("IGreeter"), std::string::npos) << e.what();
    }
}

struct Label {
    std::string name;
};

TEST_F(DiContainerTest, ResolveAllListsTheParentsBindingsFirstThenTheChilds) {
    // The child is created first and the bindings are made in turns, so the result p1, p2, c1, c2
    // must come from the order of the containers, not from the time of binding.
    auto child = c->CreateSubContainer();
    c->Bind<Label>().FromInstance(std::make_shared<Label>(Label{"p1"}));
    child->Bind<Label>().FromInstance(std::make_shared<Label>(Label{"c1"}));
    c->Bind<Label>().FromInstance(std::make_shared<Label>(Label{"p2"}));
    child->Bind<Label>().FromInstance(std::make_shared<Label>(Label{"c2"}));

    std::vector<std::string> names;
    for (auto& n : child->ResolveAll<Label>())
        names.push_back(n->name);
    EXPECT_EQ(names, (std::vector<std::string>{"p1", "p2", "c1", "c2"}));
    EXPECT_EQ(c->ResolveAll<Label>().size(), 2u);
}

// ---- building

class Service {
public:
    using Inject = core::Deps<IGreeter, core::Optional<ICounter>, core::Named<Label, "title">,
                              core::All<Label>, DiContainer>;
    // The parameters follow the Inject list one by one: a plain type and a named one arrive as
    // shared pointers, an optional one as Optional, All as a vector, and the container as itself.
    Service(std::shared_ptr<IGreeter> greeter, core::Optional<ICounter> counter, std::shared_ptr<Label> title,
            std::vector<std::shared_ptr<Label>> all, std::shared_ptr<DiContainer> container)
        : greeter(std::move(greeter)), counter(counter), title(std::move(title)), all(std::move(all)),
          container(std::move(container)) {}
    std::shared_ptr<IGreeter> greeter;
    core::Optional<ICounter> counter;
    std::shared_ptr<Label> title;
    std::vector<std::shared_ptr<Label>> all;
    std::shared_ptr<DiContainer> container;
};

TEST_F(DiContainerTest, ConstructorInjectionFollowsTheDeclaredList) {
    c->Bind<IGreeter>().To<Greeter>().AsSingle();
    c->Bind<Label>().WithId("title").FromInstance(std::make_shared<Label>(Label{"Title"}));
    c->Bind<Label>().FromInstance(std::make_shared<Label>(Label{"one"}));
    c->Bind<Label>().FromInstance(std::make_shared<Label>(Label{"two"}));
    c->Bind<Service>().AsSingle();

    auto s = c->Resolve<Service>();
    EXPECT_EQ(s->greeter->Greet(), "hello");
    EXPECT_FALSE(s->counter); // optional and unbound
    EXPECT_EQ(s->title->name, "Title");
    // Three labels are bound, but the one with the "title" id is not part of the list.
    ASSERT_EQ(s->all.size(), 2u);
    EXPECT_EQ(s->all[1]->name, "two");
    EXPECT_EQ(s->container, c);
    s->container.reset(); // the container must not be kept alive by its own service in this test
}

class Screen {
public:
    // There is no Inject list here: the container works out what to pass from the types of these
    // parameters, and a vector asks for every binding of its type.
    void Construct(std::shared_ptr<IGreeter> greeter, core::Optional<ICounter> counter,
                   const std::vector<std::shared_ptr<Label>>& all) {
        ++constructs;
        this->greeter = std::move(greeter);
        hasCounter = static_cast<bool>(counter);
        count = all.size();
    }
    int constructs = 0;
    std::shared_ptr<IGreeter> greeter;
    // Starts as true, so a false after injection proves that Construct ran and found the counter
    // unbound.
    bool hasCounter = true;
    std::size_t count = 0;
};

TEST_F(DiContainerTest, ConstructInjectionWorksForBuiltAndOutsideObjects) {
    c->Bind<IGreeter>().To<Greeter>().AsSingle();
    c->Bind<Label>().FromInstance(std::make_shared<Label>());

    // An object on the stack: Inject fills it but does not own it, and calls Construct exactly
    // once.
    Screen outside;
    c->Inject(outside);
    EXPECT_EQ(outside.constructs, 1);
    EXPECT_EQ(outside.greeter, c->Resolve<IGreeter>());
    EXPECT_FALSE(outside.hasCounter);
    EXPECT_EQ(outside.count, 1u);

    // Screen is not bound yet at this point; Instantiate builds it without a binding and still
    // runs Construct.
    auto built = c->Instantiate<Screen>();
    EXPECT_EQ(built->constructs, 1);
    c->Bind<Screen>().AsSingle();
    EXPECT_EQ(c->Resolve<Screen>()->constructs, 1);

    Screen missing;
    auto empty = DiContainer::Create();
    EXPECT_THROW(empty->Inject(missing), DiException);
}

struct Tile {
    using Inject = core::Deps<IGreeter>;
    // The injected parameter comes first and the caller's values after it, in the order given to
    // Instantiate: 'Q' goes to letter and 3 to column.
    Tile(std::shared_ptr<IGreeter> greeter, char letter, int column)
        : greeter(std::move(greeter)), letter(letter), column(column) {}
    std::shared_ptr<IGreeter> greeter;
    char letter;
    int column;
};

TEST_F(DiContainerTest, InstantiatePassesRuntimeArgumentsAfterTheInjectedOnes) {
    c->Bind<IGreeter>().To<Greeter>().AsSingle();
    auto tile = c->Instantiate<Tile>('Q', 3);
    EXPECT_EQ(tile->letter, 'Q');
    EXPECT_EQ(tile->column, 3);
    EXPECT_NE(tile->greeter, nullptr);
}

TEST_F(DiContainerTest, FromMethodBuildsWithTheBindingsOwnContainer) {
    auto child = c->CreateSubContainer();
    c->Bind<Label>().WithId("where").FromInstance(std::make_shared<Label>(Label{"project"}));
    child->Bind<Label>().WithId("where").FromInstance(std::make_shared<Label>(Label{"scene"}));
    c->Bind<IGreeter>()
        .FromMethod([](DiContainer& owner) {
            struct Echo : IGreeter {
                std::string text;
                std::string Greet() const override { return text; }
            };
            auto e = std::make_shared<Echo>();
            e->text = owner.Resolve<Label>("where")->name;
            return e;
        })
        .AsSingle();
    // The child asks, but the binding belongs to the parent, so the factory is given the parent
    // and finds "project", not the child's "scene". Otherwise a shared single would depend on
    // which child asked first.
    EXPECT_EQ(child->Resolve<IGreeter>()->Greet(), "project");
}

TEST_F(DiContainerTest, AChildResolvesFromItsParentAndShadowsIt) {
    auto child = c->CreateSubContainer();
    c->Bind<Label>().FromInstance(std::make_shared<Label>(Label{"project"}));
    EXPECT_EQ(child->Resolve<Label>()->name, "project");
    // A binding in each container is not ambiguous: the nearer one wins for Resolve, unlike
    // ResolveAll, which joins both lists.
    child->Bind<Label>().FromInstance(std::make_shared<Label>(Label{"scene"}));
    EXPECT_EQ(child->Resolve<Label>()->name, "scene");
    EXPECT_EQ(c->Resolve<Label>()->name, "project");
}

// ---- cycles

struct CycleB;
struct CycleA {
    using Inject = core::Deps<CycleB>;
    explicit CycleA(std::shared_ptr<CycleB>) {}
};
struct CycleC;
struct CycleB {
    using Inject = core::Deps<CycleC>;
    explicit CycleB(std::shared_ptr<CycleC>) {}
};
struct CycleC {
    using Inject = core::Deps<CycleA>;
    explicit CycleC(std::shared_ptr<CycleA>) {}
};

TEST_F(DiContainerTest, AConstructorCycleIsReportedWithItsChain) {
    c->Bind<CycleA>().AsSingle();
    c->Bind<CycleB>().AsSingle();
    c->Bind<CycleC>().AsSingle();
    try {
        // Building CycleA needs CycleB, which needs CycleC, which needs CycleA again while it is
        // still under construction. The message must show that chain link by link.
        c->Resolve<CycleA>();
        FAIL() << "expected DiException";
    } catch (const DiException& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("Circular dependency"), std::string::npos) << what;
        EXPECT_NE(what.find("CycleA -> (anonymous namespace)::CycleB"), std::string::npos) << what;
        EXPECT_NE(what.find("CycleC -> (anonymous namespace)::CycleA"), std::string::npos) << what;
    }
    // Nothing half-built is left behind: the next attempt reports the same fault.
    EXPECT_THROW(c->Resolve<CycleB>(), DiException);
}

struct OtherPeer;
struct Peer {
    void Construct(std::shared_ptr<OtherPeer> other) { this->other = std::move(other); }
    std::shared_ptr<OtherPeer> other;
};
struct OtherPeer {
    void Construct(std::shared_ptr<Peer> peer) { this->peer = peer; }
    // Weak, because Peer already holds OtherPeer; with shared pointers both ways the two would
    // keep each other alive for good.
    std::weak_ptr<Peer> peer;
};
struct Loop {
    void Construct(std::shared_ptr<Loop>) {}
};

TEST_F(DiContainerTest, SinglesMayReachEachOtherThroughConstructButTransientsMayNot) {
    c->Bind<Peer>().AsSingle();
    c->Bind<OtherPeer>().AsSingle();
    // This works because a single is already on record when its Construct runs: OtherPeer asks for
    // Peer and gets the object being injected, not a second one.
    auto peer = c->Resolve<Peer>();
    EXPECT_EQ(peer->other, c->Resolve<OtherPeer>());
    EXPECT_EQ(peer->other->peer.lock(), peer);

    // Every request for a transient makes a new object, so a Loop that needs a Loop would never
    // end; the container has to report it.
    c->Bind<Loop>().AsTransient();
    EXPECT_THROW(c->Resolve<Loop>(), DiException);
}

// ---- life cycle

class Service1 : public core::IInitializable, public core::ITickable, public core::IDisposable {
public:
    using Inject = core::Deps<Journal>;
    explicit Service1(std::shared_ptr<Journal> j) : j_(std::move(j)) {}
    void Initialize() override { j_->Add("init 1"); }
    void Tick() override { j_->Add("tick 1"); }
    void Dispose() override { j_->Add("dispose 1"); }

private:
    std::shared_ptr<Journal> j_;
};
class Service2 : public core::IInitializable,
                 public core::ILateTickable,
                 public core::IDisposable,
                 public core::ILateDisposable {
public:
    using Inject = core::Deps<Journal>;
    explicit Service2(std::shared_ptr<Journal> j) : j_(std::move(j)) {}
    void Initialize() override { j_->Add("init 2"); }
    void LateTick() override { j_->Add("late 2"); }
    void Dispose() override { j_->Add("dispose 2"); }
    void LateDispose() override { j_->Add("late dispose 2"); }

private:
    std::shared_ptr<Journal> j_;
};
class Service3 : public core::ITickable, public core::IDisposable {
public:
    using Inject = core::Deps<Journal>;
    explicit Service3(std::shared_ptr<Journal> j) : j_(std::move(j)) {}
    void Tick() override { j_->Add("tick 3"); }
    void Dispose() override {
        // Recorded before the throw, so the journal shows that the call took place although it
        // failed.
        j_->Add("dispose 3");
        throw std::runtime_error("disk full");
    }

private:
    std::shared_ptr<Journal> j_;
};

class LifecycleTest : public ::testing::Test {
protected:
    // The fixture's own journal is bound as the instance, so the services write to the list that
    // the tests read.
    LifecycleTest() { c->Bind<Journal>().FromInstance(journal); }
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    std::shared_ptr<DiContainer> c = DiContainer::Create();
};

TEST_F(LifecycleTest, HooksRunInBindingOrderAndADisposeFailureDoesNotStopTheOthers) {
    // Bound as 3, 2, 1 so that binding order cannot be mistaken for the order of the names.
    c->BindInterfacesTo<Service3>().AsSingle();
    c->BindInterfacesAndSelfTo<Service2>().AsSingle();
    c->BindInterfacesTo<Service1>().AsSingle();
    c->Initialize();
    c->Tick();
    c->LateTick();
    // Services appear just in the phases they have hooks for: Service3 has no Initialize, and
    // Service2 has LateTick but no Tick.
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"init 2", "init 1", "tick 3", "tick 1", "late 2"}));

    journal->lines.clear();
    core::LogCapture log;
    c->Dispose();
    // Dispose also goes in binding order and not in reverse. Service3 throws first and the others
    // still follow; LateDispose waits until every Dispose has been called.
    EXPECT_EQ(journal->lines,
              (std::vector<std::string>{"dispose 3", "dispose 2", "dispose 1", "late dispose 2"}));
    EXPECT_TRUE(log.Contains(core::LogSeverity::Error, "disk full"));
    EXPECT_TRUE(log.Contains("Service3"));

    journal->lines.clear();
    // After disposal, ticking and disposing again do nothing, but resolving throws.
    c->Tick();
    c->Dispose();
    EXPECT_TRUE(journal->lines.empty());
    EXPECT_THROW(c->Resolve<Service2>(), DiException);
}

TEST_F(LifecycleTest, OnlyBindingsThatNameAHookAreDrivenByIt) {
    c->Bind<Service1>().AsSingle();                                   // its own type only: no hooks
    c->Bind<core::IDisposable, Service2>().To<Service2>().AsSingle(); // disposal only
    // Both are resolved explicitly, so a missing hook call comes from the binding's types and not
    // from an object that was never built.
    c->Resolve<Service1>();
    c->Resolve<Service2>();
    c->Initialize();
    c->Tick();
    c->Dispose();
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"dispose 2"}));
}

TEST_F(LifecycleTest, DisposeLeavesUnbuiltLazySinglesUnbuilt) {
    int built = 0;
    // The binding names IDisposable, so disposal has to consider it; building the object merely to
    // dispose of it would raise the count.
    c->Bind<core::IDisposable>()
        .FromMethod([&](DiContainer& owner) {
            ++built;
            return std::make_shared<Service1>(owner.Resolve<Journal>());
        })
        .AsSingle();
    c->Dispose();
    EXPECT_EQ(built, 0);
    EXPECT_TRUE(journal->lines.empty());
}

TEST_F(LifecycleTest, BindingAfterInitializeIsRefused) {
    c->Initialize();
    EXPECT_THROW(c->Bind<Greeter>().AsSingle(), DiException);
}

// Disposing the container from inside its own tick (a scene unloading itself) must be safe.
class SelfDisposer : public core::ITickable {
public:
    using Inject = core::Deps<DiContainer>;
    explicit SelfDisposer(std::shared_ptr<DiContainer> c) : container_(c) {}
    void Tick() override {
        // The locked pointer keeps the container alive until Tick returns. The member is weak
        // because the container owns this object as a single, and a shared pointer would make the
        // two hold each other.
        auto c = container_.lock();
        // Dispose drops the container's reference to this object, so the tick loop needs its own
        // reference for the write below to reach a living object.
        c->Dispose();
        ticked = true; // still alive after the container let go of it
    }
    bool ticked = false;

private:
    std::weak_ptr<DiContainer> container_;
};

TEST_F(LifecycleTest, DisposingFromInsideTickIsSafe) {
    c->BindInterfacesAndSelfTo<SelfDisposer>().AsSingle();
    c->Bind<core::ITickable, Service1>().To<Service1>().AsSingle();
    c->Initialize();
    // A weak pointer, since a shared one would keep the object alive and hide whether the
    // container had released it.
    std::weak_ptr<SelfDisposer> watcher = c->Resolve<SelfDisposer>();
    c->Tick();
    EXPECT_TRUE(journal->lines.empty()); // the later tickable did not run
    EXPECT_TRUE(watcher.expired());
    EXPECT_TRUE(c->IsDisposed());
}

class SampleInstaller : public core::Installer {
public:
    using Inject = core::Deps<Journal>;
    // The journal is injected and the tag is passed by the caller of Install, in the same order as
    // for Instantiate.
    SampleInstaller(std::shared_ptr<Journal> journal, std::string tag)
        : journal_(std::move(journal)), tag_(tag) {}
    void InstallBindings(DiContainer& container) override {
        journal_->Add("install " + tag_);
        container.BindInterfacesTo<Service1>().AsSingle();
    }

private:
    std::shared_ptr<Journal> journal_;
    std::string tag_;
};

TEST_F(LifecycleTest, InstallersAreBuiltByTheContainerAndAddTheirBindings) {
    // The installer runs during this call: its line comes before "init 1", and the service it
    // binds still takes part in the Initialize that follows.
    c->Install<SampleInstaller>(std::string("main"));
    c->Initialize();
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"install main", "init 1"}));
}

} // namespace

// Lookups between bindings: a later binding, or a binding whose types change after a lookup was made,
// is seen by the next lookup.
TEST_F(DiContainerTest, LookupsMadeWhileBindingSeeLaterBindingsAndChangedTypes) {
    // These lookups fail on purpose before anything is bound; an answer remembered from them must
    // not hide the bindings made below.
    EXPECT_EQ(c->TryResolve<IGreeter>(), nullptr);
    EXPECT_FALSE(c->HasBinding<ICounter>());

    // The binder is kept, so the binding stays listed under both types while the test looks it up
    // half finished, and is completed later.
    auto both = c->Bind<IGreeter, ICounter>();
    // Listed but not yet told what to build.
    EXPECT_TRUE(c->HasBinding<ICounter>());
    EXPECT_THROW(c->Resolve<ICounter>(), DiException);
    both.To<Greeter>().AsSingle();
    EXPECT_EQ(c->Resolve<IGreeter>()->Greet(), "hello");
    EXPECT_EQ(c->Resolve<ICounter>()->Next(), 1);

    c->Bind<std::string>().FromInstance(std::make_shared<std::string>("later"));
    EXPECT_EQ(*c->Resolve<std::string>(), "later");
    // A second binding of a looked-up type makes the next lookup ambiguous.
    c->Bind<std::string>().FromInstance(std::make_shared<std::string>("again"));
    EXPECT_THROW(c->Resolve<std::string>(), DiException);
    EXPECT_EQ(c->ResolveAll<std::string>().size(), 2u);
    EXPECT_EQ(c->ResolveAll<IGreeter>().size(), 1u);
    // The Greeter behind both interfaces is still the single built by the first successful lookup;
    // the failed ones left no extra object.
    EXPECT_EQ(Greeter::made, 1);
}

// A binding told a new concrete type after lookups drops the types it no longer lists.
TEST_F(DiContainerTest, RebindingTheConcreteTypeAfterALookupReplacesTheHooksItLists) {
    struct Hooked : IGreeter, core::IInitializable {
        std::string Greet() const override { return "hooked"; }
        void Initialize() override {}
    };
    // The binding lists the hooks found on Hooked as well as IGreeter, which is named explicitly.
    auto binder = c->BindInterfacesTo<Hooked, IGreeter>();
    binder.AsSingle();
    EXPECT_TRUE(c->HasBinding<core::IInitializable>());
    // Greeter has no Initialize hook, so that type must vanish from the binding, while IGreeter,
    // named by the caller, stays.
    binder.To<Greeter>();
    EXPECT_FALSE(c->HasBinding<core::IInitializable>());
    EXPECT_EQ(c->Resolve<IGreeter>()->Greet(), "hello");
}

namespace {

struct Panel {
    // The three parameters cover a plain, an optional and a named need, so the InjectEach tests
    // compare each kind with one type.
    void Construct(std::shared_ptr<IGreeter> greeter, core::Optional<ICounter> counter,
                   core::Named<Label, "title"> title) {
        ++constructs;
        this->greeter = std::move(greeter);
        this->counter = counter;
        this->title = title;
    }
    int constructs = 0;
    std::shared_ptr<IGreeter> greeter;
    std::shared_ptr<ICounter> counter;
    std::shared_ptr<Label> title;
};

// The pointers lead into the vector itself, so it must not grow or be destroyed while they are in
// use.
std::vector<Panel*> Pointers(std::vector<Panel>& panels) {
    std::vector<Panel*> out;
    for (auto& panel : panels)
        out.push_back(&panel);
    return out;
}

// InjectEach resolves shared collaborators once for a whole list; what each object gets must be what
// Inject gives it, binding kind by binding kind.
TEST_F(DiContainerTest, InjectEachGivesEveryObjectWhatInjectWould) {
    struct Case {
        const char* name;
        bool transientGreeter;
        bool bindCounter;
    };
    // The cases cover a greeter that may be shared, one that must be made anew for each object,
    // and an optional need with no binding.
    for (const Case& test : {Case{"singles", false, true}, Case{"a transient", true, true},
                             Case{"an optional left out", false, false}}) {
        SCOPED_TRACE(test.name);
        auto parent = DiContainer::Create();
        if (test.transientGreeter)
            parent->Bind<IGreeter>().To<Greeter>().AsTransient();
        else
            parent->Bind<IGreeter>().To<Greeter>().AsSingle();
        // The greeter is bound in the parent and the rest in the child, so the injection has to
        // look through both containers.
        auto child = parent->CreateSubContainer();
        if (test.bindCounter) child->Bind<ICounter>().To<Greeter>().AsSingle();
        child->Bind<Label>().WithId("title").FromInstance(std::make_shared<Label>());

        std::vector<Panel> panels(3);
        child->InjectEach(Pointers(panels));
        Panel single;
        child->Inject(single);
        for (const auto& panel : panels) {
            EXPECT_EQ(panel.constructs, 1);
            ASSERT_NE(panel.greeter, nullptr);
            // With a single, all panels hold the same greeter; with a transient each panel needs
            // its own, so resolving once for the whole list would fail here.
            if (&panel != &panels[0]) EXPECT_EQ(panel.greeter == panels[0].greeter, !test.transientGreeter);
            EXPECT_EQ(panel.greeter == single.greeter, !test.transientGreeter);
            // Two null counters are equal as well, so the next line checks separately whether a
            // counter was expected.
            EXPECT_EQ(panel.counter, single.counter);
            EXPECT_EQ(panel.counter != nullptr, test.bindCounter);
            EXPECT_EQ(panel.title, child->Resolve<Label>("title"));
        }
    }
}

TEST_F(DiContainerTest, InjectEachReportsWhatInjectReportsAndResolvesNothingForNoObjects) {
    c->Bind<IGreeter>().To<Greeter>().AsSingle();
    c->InjectEach(std::vector<Panel*>{});
    EXPECT_EQ(Greeter::made, 0); // the lazy single is not built for an empty list

    std::vector<Panel> panels(2);
    // The title is not bound: the first object fails as Inject would.
    EXPECT_THROW(c->InjectEach(Pointers(panels)), DiException);
    // The title is the last parameter, yet its absence must be noticed before any Construct call,
    // so neither panel has been touched.
    EXPECT_EQ(panels[0].constructs + panels[1].constructs, 0);

    c->Bind<Label>().WithId("title").FromInstance(std::make_shared<Label>());
    // The title is bound now, but this second greeter binding makes IGreeter ambiguous, so the
    // call fails for a different reason and again before any Construct.
    c->Bind<IGreeter>().To<Greeter>().AsSingle();
    EXPECT_THROW(c->InjectEach(Pointers(panels)), DiException); // two bindings now
    EXPECT_EQ(panels[0].constructs + panels[1].constructs, 0);
}

} // namespace
