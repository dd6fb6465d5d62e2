// The subscription handle, against both of its sources: an Event and the signal bus.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/events/Event.h"
#include "core/events/Subscription.h"
#include "core/signals/SignalBus.h"

namespace {

struct PingSignal {};

// The sources offer the same Add, Fire, Count and Destroy, so one set of tests runs against them
// all. The event sits behind a pointer so that Destroy can end it while handles still exist.
struct EventSource {
    std::unique_ptr<core::Event<>> event = std::make_unique<core::Event<>>();
    core::Subscription Add(std::function<void()> fn) { return event->Add(std::move(fn)); }
    void Fire() { event->Invoke(); }
    std::size_t Count() const { return event->Count(); }
    void Destroy() { event.reset(); }
};

struct BusSource {
    // The subscriber is optional because SubscriptionsEndTogether fires the signal after the last
    // handler has gone. The body may use bus although it is declared below, since members are
    // initialised before the body runs.
    BusSource() { bus->DeclareSignal<PingSignal>().OptionalSubscriber(); }
    std::shared_ptr<core::SignalBus> bus = std::make_shared<core::SignalBus>();
    core::Subscription Add(std::function<void()> fn) { return bus->Subscribe<PingSignal>(std::move(fn)); }
    void Fire() { bus->Fire(PingSignal{}); }
    std::size_t Count() const { return bus->SubscriberCount<PingSignal>(); }
    void Destroy() { bus.reset(); }
};

// A subscription a scene bus made on its parent's declaration.
struct SceneBusSource {
    SceneBusSource() { project->DeclareSignal<PingSignal>().OptionalSubscriber(); }
    std::shared_ptr<core::SignalBus> project = std::make_shared<core::SignalBus>();
    // Takes project in its initialiser, so project has to stay declared above it: members are
    // built in the order of declaration.
    std::shared_ptr<core::SignalBus> scene = std::make_shared<core::SignalBus>(project);
    core::Subscription Add(std::function<void()> fn) { return scene->Subscribe<PingSignal>(std::move(fn)); }
    // Subscribing goes through the scene bus, but firing and counting use the project bus, which
    // holds the declaration.
    void Fire() { project->Fire(PingSignal{}); }
    std::size_t Count() const { return project->SubscriberCount<PingSignal>(); }
    // The scene bus was given a shared pointer to the project bus, so both pointers are released
    // here; resetting project alone might not destroy it.
    void Destroy() {
        scene.reset();
        project.reset();
    }
};

template <typename Source> class SubscriptionTest : public ::testing::Test {
protected:
    core::Subscription Log(const std::string& name) {
        // The name is copied into the handler because the handler outlives this call.
        return source.Add([this, name] { calls.push_back(name); });
    }
    Source source;
    std::vector<std::string> calls;
};

using Sources = ::testing::Types<EventSource, BusSource, SceneBusSource>;
// Runs each typed test once per source. The fixture is a template, so the tests have to write
// this-> to reach its members.
TYPED_TEST_SUITE(SubscriptionTest, Sources);

TYPED_TEST(SubscriptionTest, AHandleThatDiesUnsubscribes) {
    auto kept = this->Log("kept");
    {
        auto scoped = this->Log("scoped");
        EXPECT_TRUE(scoped);
        // Both handlers run here, but only "kept" runs on the next fire, which gives the three
        // entries expected below.
        this->source.Fire();
    }
    this->source.Fire();
    EXPECT_EQ(this->calls, (std::vector<std::string>{"kept", "scoped", "kept"}));
    EXPECT_EQ(this->source.Count(), 1u);
}

TYPED_TEST(SubscriptionTest, MovingCarriesTheSubscriptionAndAssigningEndsTheOldOne) {
    auto first = this->Log("first");
    core::Subscription moved(std::move(first));
    EXPECT_FALSE(first);
    EXPECT_TRUE(moved);
    { core::Subscription dropped = std::move(first); } // an empty handle ends nothing
    this->source.Fire();
    EXPECT_EQ(this->calls, (std::vector<std::string>{"first"}));

    // The right side is evaluated first, so "second" is already subscribed when the assignment
    // ends "first".
    moved = this->Log("second"); // "first" ends here
    this->calls.clear();
    this->source.Fire();
    EXPECT_EQ(this->calls, (std::vector<std::string>{"second"}));

    // Twenty handles here plus the one in moved make 21. A moved-from handle must end nothing when
    // it is destroyed, or growing the vector would lower the count.
    std::vector<core::Subscription> grown;
    for (int i = 0; i < 20; ++i)
        grown.push_back(this->Log("many"));
    EXPECT_EQ(this->source.Count(), 21u); // reallocating the vector moved them all, none ended
}

TYPED_TEST(SubscriptionTest, ResetReleasesEarlyAndIsHarmlessTwice) {
    auto handle = this->Log("a");
    auto other = this->Log("b");
    handle.Reset();
    EXPECT_FALSE(handle);
    handle.Reset();
    this->source.Fire();
    EXPECT_EQ(this->calls, (std::vector<std::string>{"b"}));
    EXPECT_EQ(this->source.Count(), 1u);
}

TYPED_TEST(SubscriptionTest, AHandleMayOutliveItsSource) {
    auto handle = this->Log("a");
    auto other = this->Log("b");
    this->source.Destroy();
    // The handle turns false without being reset, so it notices that its source has gone.
    EXPECT_FALSE(handle);
    handle.Reset(); // nothing to reach: under AddressSanitizer a dangling pointer would show here
    // `other` dies at the end of the test, after its source.
}

TYPED_TEST(SubscriptionTest, UnsubscribingInsideAFireSkipsTheHandlerForTheRestOfIt) {
    // Both handles are declared empty first because the handler below refers to them before they
    // are assigned.
    core::Subscription second;
    core::Subscription self;
    self = this->source.Add([&] {
        this->calls.push_back("first");
        second.Reset();
        self.Reset(); // ends its own subscription while it runs
    });
    second = this->Log("second");
    auto third = this->Log("third");
    // In this fire the first handler ends itself and "second", and "third" still gets its turn.
    // The next fire reaches only "third".
    this->source.Fire();
    this->source.Fire();
    EXPECT_EQ(this->calls, (std::vector<std::string>{"first", "third", "third"}));
    EXPECT_EQ(this->source.Count(), 1u);
}

TYPED_TEST(SubscriptionTest, ForgetLeavesTheHandlerForTheLifeOfTheSource) {
    // Log returns a temporary handle. Without Forget it would die at the end of this statement and
    // take the handler with it.
    this->Log("forgotten").Forget();
    this->source.Fire();
    EXPECT_EQ(this->calls, (std::vector<std::string>{"forgotten"}));
}

TYPED_TEST(SubscriptionTest, SubscriptionsEndTogether) {
    core::Subscriptions kept;
    kept += this->Log("a");
    kept += this->Log("b");
    kept.Add(core::Subscription()); // an empty handle is not kept
    EXPECT_EQ(kept.ActiveCount(), 2u);
    // Ends both subscriptions at once, so the source is left with no handlers and the next fire
    // logs nothing.
    kept.Reset();
    EXPECT_TRUE(kept.Empty());
    this->source.Fire();
    EXPECT_TRUE(this->calls.empty());
    EXPECT_EQ(this->source.Count(), 0u);
}

TEST(EventTest, ClearEndsEveryHandleAndAddingDuringAFireWaitsForTheNextOne) {
    core::Event<int> event;
    std::vector<int> seen;
    core::Subscription late;
    auto first = event.Add([&](int v) {
        seen.push_back(v);
        // Adds the second handler only while late is empty, so that happens once. Invoke(1)
        // records just 1; Invoke(2) records 2 and then 100 + 2 = 102.
        if (!late) late = event.Add([&](int w) { seen.push_back(100 + w); });
    });
    event.Invoke(1);
    event.Invoke(2);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 102}));
    // The handles were not reset themselves, yet both must read false once the event has dropped
    // its handlers.
    event.Clear();
    EXPECT_FALSE(first);
    EXPECT_FALSE(late);
    EXPECT_FALSE(event.HasHandlers());
}

} // namespace
