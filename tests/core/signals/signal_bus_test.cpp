/*
 * Checks the signal bus: declaring signal types, subscribing callables or methods, firing, and
 * ending subscriptions through the handles Subscribe returns. A signal has to be declared before
 * use, on the bus itself or on its parent, and a subscription lasts while its handle does.
 * Handlers append to shared vectors, so the expected lists state order as well as count. Later
 * tests chain a scene bus to a project bus, first by hand and then through containers, to show
 * that lookups go up to the parent and that a scene takes its subscriptions with it when it ends.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/di/DiContainer.h"
#include "core/log/Log.h"
#include "core/signals/SignalBus.h"
#include "core/signals/SignalBusInstaller.h"

namespace {

struct ScoreSignal {
    int score = 0;
};
struct QuietSignal {};
struct NeverDeclaredSignal {};

using core::SignalBus;
using core::SignalException;

class SignalBusTest : public ::testing::Test {
protected:
    // Members are initialized before this body runs, so bus already exists although it is declared
    // further down. ScoreSignal keeps the default, which warns when nobody listens, while
    // QuietSignal opts out of that warning.
    SignalBusTest() {
        bus->DeclareSignal<ScoreSignal>();
        bus->DeclareSignal<QuietSignal>().OptionalSubscriber();
    }
    std::shared_ptr<SignalBus> bus = std::make_shared<SignalBus>();
    std::vector<std::string> calls;
};

// Keeps a pointer to a vector owned by the test, so two listeners can write into one ordered
// record. OnQuiet takes no signal and pushes -1, which no score used here can be mistaken for.
struct Listener {
    std::vector<int>* seen;
    void OnScore(const ScoreSignal& s) { seen->push_back(s.score); }
    void OnQuiet() { seen->push_back(-1); }
};

TEST_F(SignalBusTest, SubscribersRunInSubscriptionOrderWithOrWithoutTheSignal) {
    auto a = bus->Subscribe<ScoreSignal>(
        [&](const ScoreSignal& s) { calls.push_back("a" + std::to_string(s.score)); });
    auto b = bus->Subscribe<ScoreSignal>([&] { calls.push_back("b"); });
    auto c = bus->Subscribe<ScoreSignal>(
        [&](const ScoreSignal& s) { calls.push_back("c" + std::to_string(s.score)); });

    bus->Fire(ScoreSignal{7});
    // Without an argument the signal is default constructed, so its score is 0 and the handlers
    // record a0 and c0.
    bus->Fire<ScoreSignal>();

    EXPECT_EQ(calls, (std::vector<std::string>{"a7", "b", "c7", "a0", "b", "c0"}));
}

TEST_F(SignalBusTest, UndeclaredSignalsAreErrorsExceptForTryFire) {
    try {
        bus->Fire(NeverDeclaredSignal{});
        FAIL() << "expected a SignalException";
    } catch (const SignalException& e) {
        EXPECT_NE(std::string(e.what()).find("NeverDeclaredSignal"), std::string::npos) << e.what();
    }
    // The exception has to come from Subscribe itself, since Forget is reached only when Subscribe
    // returns.
    EXPECT_THROW(bus->Subscribe<NeverDeclaredSignal>([] {}).Forget(), SignalException);

    core::LogCapture log;
    EXPECT_NO_THROW(bus->TryFire(NeverDeclaredSignal{}));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SignalBusTest, FiringWithoutSubscribersWarnsUnlessOptional) {
    core::LogCapture log;
    bus->Fire(ScoreSignal{1});
    bus->TryFire(ScoreSignal{1});
    bus->Fire(QuietSignal{});
    // One line from Fire and one from TryFire: TryFire tolerates an undeclared signal but still
    // warns when a declared one has no subscriber.
    EXPECT_EQ(log.Count("ScoreSignal"), 2u);
    EXPECT_TRUE(log.Contains(core::LogSeverity::Warning, "no subscriber"));
    EXPECT_FALSE(log.Contains("QuietSignal"));

    log.Clear();
    auto subscription = bus->Subscribe<ScoreSignal>([] {});
    bus->Fire(ScoreSignal{1});
    EXPECT_TRUE(log.Lines().empty());
    subscription.Reset();
    bus->Fire(ScoreSignal{1});
    EXPECT_TRUE(log.Contains(core::LogSeverity::Warning, "ScoreSignal"));
}

TEST_F(SignalBusTest, DeclaringTwiceKeepsTheFirstDeclarationAndItsSubscribers) {
    int hits = 0;
    auto subscription = bus->Subscribe<ScoreSignal>([&] { ++hits; });
    // If this replaced the first declaration, the existing subscriber would be lost and hits would
    // stay 0.
    bus->DeclareSignal<ScoreSignal>();
    bus->Fire(ScoreSignal{});
    EXPECT_EQ(hits, 1);
}

TEST_F(SignalBusTest, ACallableOrAMethodEndsWithItsHandle) {
    std::vector<int> seen;
    // The bus is given this object's address, so it must outlive the handles. Locals are destroyed
    // in reverse order, so the handles declared after it go first.
    Listener listener{&seen};
    auto lambda = bus->Subscribe<ScoreSignal>([&](const ScoreSignal& s) { seen.push_back(100 + s.score); });
    auto method = bus->Subscribe<ScoreSignal>(&listener, &Listener::OnScore);
    {
        // The handle's destructor ends the subscription at the closing brace. The first fire
        // therefore reaches three handlers, giving 101, 1 and 201, and the next one no longer adds
        // 202.
        auto scoped =
            bus->Subscribe<ScoreSignal>([&](const ScoreSignal& s) { seen.push_back(200 + s.score); });
        bus->Fire(ScoreSignal{1});
    }
    EXPECT_EQ(seen, (std::vector<int>{101, 1, 201}));

    seen.clear();
    lambda.Reset();
    bus->Fire(ScoreSignal{2});
    EXPECT_EQ(seen, (std::vector<int>{2}));

    seen.clear();
    method.Reset();
    bus->TryFire(ScoreSignal{3});
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(bus->SubscriberCount<ScoreSignal>(), 0u);
}

TEST_F(SignalBusTest, TheSameMethodOfTheSameObjectIsRefusedTwice) {
    std::vector<int> seen;
    Listener first{&seen}, second{&seen};
    auto firstScore = bus->Subscribe<ScoreSignal>(&first, &Listener::OnScore);
    // The object and the method together identify a handler, so this exact pair is refused while
    // firstScore is alive.
    EXPECT_THROW(bus->Subscribe<ScoreSignal>(&first, &Listener::OnScore).Forget(), SignalException);
    // Another object, or another method of the same object, is a different handler.
    auto secondScore = bus->Subscribe<ScoreSignal>(&second, &Listener::OnScore);
    auto firstQuiet = bus->Subscribe<ScoreSignal>(&first, &Listener::OnQuiet);
    bus->Fire(ScoreSignal{5});
    EXPECT_EQ(seen, (std::vector<int>{5, 5, -1}));

    // Once the earlier subscription has ended, the same method may subscribe again.
    firstScore.Reset();
    // Subscribing again joins the end of the order. The next fire runs second's OnScore, then
    // first's OnQuiet, then this one, which gives 6, -1, 6.
    firstScore = bus->Subscribe<ScoreSignal>(&first, &Listener::OnScore);
    seen.clear();
    bus->Fire(ScoreSignal{6});
    EXPECT_EQ(seen, (std::vector<int>{6, -1, 6}));
}

TEST_F(SignalBusTest, SubscribingDuringAFireTakesEffectFromTheNextFire) {
    bool added = false;
    // Lives outside the handler because a handle local to it would end the new subscription as
    // soon as the handler returned.
    core::Subscription late;
    auto first = bus->Subscribe<ScoreSignal>([&](const ScoreSignal& s) {
        calls.push_back("first" + std::to_string(s.score));
        // Without this guard the second fire would subscribe again and replace late in the middle
        // of that fire.
        if (!added) {
            added = true;
            late = bus->Subscribe<ScoreSignal>(
                [&](const ScoreSignal& t) { calls.push_back("late" + std::to_string(t.score)); });
        }
    });
    bus->Fire(ScoreSignal{1});
    EXPECT_EQ(calls, (std::vector<std::string>{"first1"}));
    bus->Fire(ScoreSignal{2});
    EXPECT_EQ(calls, (std::vector<std::string>{"first1", "first2", "late2"}));
}

TEST_F(SignalBusTest, AHandlerUnsubscribedDuringAFireDoesNotRunLaterInIt) {
    // Both handles exist before the lambda that captures them by reference, so it can reset a
    // subscription made after its own.
    core::Subscription second;
    core::Subscription self;
    self = bus->Subscribe<ScoreSignal>([&] {
        calls.push_back("first");
        second.Reset();
        self.Reset(); // a handler may end its own subscription while it runs
    });
    second = bus->Subscribe<ScoreSignal>([&] { calls.push_back("second"); });
    auto third = bus->Subscribe<ScoreSignal>([&] { calls.push_back("third"); });

    bus->Fire(ScoreSignal{});
    bus->Fire(ScoreSignal{});
    // The first fire runs first, which removes second and itself, and then still reaches third.
    // The second fire finds only third.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third", "third"}));
    EXPECT_EQ(bus->SubscriberCount<ScoreSignal>(), 1u);
    EXPECT_FALSE(self);
    EXPECT_FALSE(second);
}

TEST_F(SignalBusTest, NestedFiresAndThrowingHandlersLeaveTheBusConsistent) {
    auto outer = bus->Subscribe<ScoreSignal>([&](const ScoreSignal& s) {
        calls.push_back("outer" + std::to_string(s.score));
        // The check for 1 stops the recursion. The nested fire of 2 runs through both handlers
        // before the outer fire goes on, so inner hears 2 before 1.
        if (s.score == 1) bus->Fire(ScoreSignal{2});
    });
    auto inner = bus->Subscribe<ScoreSignal>(
        [&](const ScoreSignal& s) { calls.push_back("inner" + std::to_string(s.score)); });
    bus->Fire(ScoreSignal{1});
    EXPECT_EQ(calls, (std::vector<std::string>{"outer1", "outer2", "inner2", "inner1"}));

    calls.clear();
    auto thrower = bus->Subscribe<QuietSignal>([] { throw std::runtime_error("boom"); });
    // The handler's exception passes through Fire to its caller. The bus must still leave its
    // firing state, or the removal below might never take effect and the count would not reach 0.
    EXPECT_THROW(bus->Fire(QuietSignal{}), std::runtime_error);
    thrower.Reset();
    EXPECT_NO_THROW(bus->Fire(QuietSignal{}));
    EXPECT_EQ(bus->SubscriberCount<QuietSignal>(), 0u);
}

TEST(SignalBusParentTest, SignalsDeclaredInTheParentAreSharedAndChildSubscriptionsEndWithTheChild) {
    auto project = std::make_shared<SignalBus>();
    project->DeclareSignal<ScoreSignal>();
    auto scene = std::make_shared<SignalBus>(project);
    scene->DeclareSignal<QuietSignal>();
    std::vector<std::string> calls;

    auto projectScore = project->Subscribe<ScoreSignal>(
        [&](const ScoreSignal& s) { calls.push_back("project" + std::to_string(s.score)); });
    // The scene has no declaration of its own for ScoreSignal, so this subscription is placed on
    // the project bus and hears fires made on either bus.
    auto sceneScore = scene->Subscribe<ScoreSignal>(
        [&](const ScoreSignal& s) { calls.push_back("scene" + std::to_string(s.score)); });
    auto sceneQuiet = scene->Subscribe<QuietSignal>([&] { calls.push_back("quiet"); });

    EXPECT_TRUE(scene->IsDeclared<ScoreSignal>());
    EXPECT_FALSE(project->IsDeclared<QuietSignal>());
    scene->Fire(ScoreSignal{1});
    project->Fire(ScoreSignal{2});
    // Lookup goes from child to parent and never down, so the project does not know the scene's
    // signal. It throws before calling a handler, and "quiet" stays out of calls.
    EXPECT_THROW(project->Fire(QuietSignal{}), SignalException);
    EXPECT_EQ(calls, (std::vector<std::string>{"project1", "scene1", "project2", "scene2"}));

    // A handle from the scene bus ends its subscription on the parent.
    sceneScore.Reset();
    calls.clear();
    project->Fire(ScoreSignal{3});
    EXPECT_EQ(calls, (std::vector<std::string>{"project3"}));

    auto again = scene->Subscribe<ScoreSignal>([&] { calls.push_back("scene-again"); });
    // Ends the scene's own subscription and the one it placed on the parent, and their handles
    // turn false. The project's own subscriber is untouched.
    scene->Dispose();
    EXPECT_FALSE(again);
    EXPECT_FALSE(sceneQuiet);
    EXPECT_TRUE(projectScore);
    calls.clear();
    project->Fire(ScoreSignal{4});
    EXPECT_EQ(calls, (std::vector<std::string>{"project4"}));

    auto nextScene = std::make_shared<SignalBus>(project);
    auto next = nextScene->Subscribe<ScoreSignal>([&] { calls.push_back("next-scene"); });
    nextScene.reset(); // destroying the scene bus also ends its subscriptions on the parent
    EXPECT_FALSE(next);
    calls.clear();
    project->Fire(ScoreSignal{5});
    EXPECT_EQ(calls, (std::vector<std::string>{"project5"}));
    EXPECT_EQ(project->SubscriberCount<ScoreSignal>(), 1u);
}

TEST(SignalBusParentTest, ADeclarationInTheChildShadowsTheParents) {
    auto project = std::make_shared<SignalBus>();
    project->DeclareSignal<ScoreSignal>().OptionalSubscriber();
    auto scene = std::make_shared<SignalBus>(project);
    scene->DeclareSignal<ScoreSignal>();
    int projectHits = 0, sceneHits = 0;
    auto projectScore = project->Subscribe<ScoreSignal>([&] { ++projectHits; });
    auto sceneScore = scene->Subscribe<ScoreSignal>([&] { ++sceneHits; });
    // The scene's own declaration is found first, so the fire stays there and the project's
    // subscriber hears nothing.
    scene->Fire(ScoreSignal{});
    EXPECT_EQ(projectHits, 0);
    EXPECT_EQ(sceneHits, 1);
}

// A service that keeps its subscription for its lifetime, the usual shape of game code.
class ScoreWatcher : public core::ServiceLifetime {
public:
    using Inject = core::Deps<SignalBus>;
    explicit ScoreWatcher(std::shared_ptr<SignalBus> bus) {
        // Subscribe returns a handle that would end the subscription at the end of this statement
        // if nothing kept it. Holding it for the service's lifetime also keeps the bus from
        // calling through this after the watcher is gone.
        KeepForLifetime(bus->Subscribe<ScoreSignal>(this, &ScoreWatcher::OnScore));
    }
    void OnScore(const ScoreSignal& s) { last = s.score; }
    // Starts at a value the test never fires, so reading 9 later proves the handler ran.
    int last = -1;
};

TEST(SignalBusInstallerTest, SceneBusesChainToTheProjectBusAndOutliveServiceDisposal) {
    auto project = core::DiContainer::Create();
    core::SignalBusInstaller::Install(*project);
    // Must come before the scene is initialized: the watcher subscribes in its constructor through
    // the scene bus, which finds this declaration in its parent.
    project->Resolve<SignalBus>()->DeclareSignal<ScoreSignal>();
    project->Initialize();

    auto scene = project->CreateSubContainer();
    EXPECT_TRUE(scene->HasBinding<SignalBus>()); // the project's, until the scene installs its own
    core::SignalBusInstaller::Install(*scene);
    // NonLazy has the watcher built during Initialize. Built only at the Resolve after the fire,
    // it would miss the signal and last would still be -1.
    scene->BindInterfacesAndSelfTo<ScoreWatcher>().AsSingle().NonLazy();
    scene->Initialize();

    auto sceneBus = scene->Resolve<SignalBus>();
    EXPECT_NE(sceneBus, project->Resolve<SignalBus>());
    EXPECT_EQ(sceneBus->Parent(), project->Resolve<SignalBus>());

    project->Resolve<SignalBus>()->Fire(ScoreSignal{9});
    EXPECT_EQ(scene->Resolve<ScoreWatcher>()->last, 9);

    core::LogCapture log;
    scene->Dispose(); // the watcher's lifetime ends first, then the bus lets go of the rest
    EXPECT_FALSE(log.Contains(core::LogSeverity::Error, "disposing"))
        << (log.Lines().empty() ? "" : log.Lines()[0].text);
    EXPECT_EQ(project->Resolve<SignalBus>()->SubscriberCount<ScoreSignal>(), 0u);
    project->Dispose();
}

} // namespace
