/*
 * Tests the process context, which builds one part per type when it is first asked for, and the
 * device clock that is chosen through it. A new context becomes the current one and its end brings
 * back the one before, so the tests nest contexts in scopes. The sample parts call back into the
 * context from constructors and destructors to check build order, teardown order and recursion.
 */
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/context/ProcessContext.h"
#include "core/tasks/Scheduler.h"
#include "core/time/Clock.h"

namespace {

using core::ProcessContext;

struct Counter {
    int value = 0;
};

// Records the order parts are destroyed in.
std::vector<std::string>* g_destroyed = nullptr;

struct Older {
    ~Older() {
        if (g_destroyed) g_destroyed->push_back("older");
    }
};
// Builds an Older on the way, so the Older must outlive it.
struct Newer {
    // Newer is asked for first, but Older is finished first. Teardown goes by that order, so Newer
    // is destroyed while Older still exists.
    Newer() { ProcessContext::Current().Get<Older>(); }
    ~Newer() {
        if (g_destroyed) g_destroyed->push_back("newer");
        // The teardown test does not ask for a Counter before, so this call builds one while the
        // context is already being destroyed.
        ProcessContext::Current().Get<Counter>().value = 1; // a part may still use another one
    }
};

struct AsksForItself {
    // Without a check in the context this would recurse without end; the test expects a
    // logic_error.
    AsksForItself() { ProcessContext::Current().Get<AsksForItself>(); }
};

TEST(ProcessContextTest, EachContextHasItsOwnPartsAndTheNewestIsCurrent) {
    ProcessContext outer;
    outer.Get<Counter>().value = 5;
    EXPECT_EQ(&ProcessContext::Current(), &outer);
    {
        ProcessContext inner;
        EXPECT_EQ(&ProcessContext::Current(), &inner);
        EXPECT_EQ(ProcessContext::Current().Get<Counter>().value, 0)
            << "a fresh context starts from defaults";
        ProcessContext::Current().Get<Counter>().value = 7;
    }
    EXPECT_EQ(&ProcessContext::Current(), &outer);
    EXPECT_EQ(ProcessContext::Current().Get<Counter>().value, 5);
    EXPECT_EQ(&outer.Get<Counter>(), &outer.Get<Counter>()) << "one part per kind";
}

TEST(ProcessContextTest, PartsGoNewestFirstAndMayUseOlderOnesOnTheWay) {
    std::vector<std::string> destroyed;
    g_destroyed = &destroyed;
    {
        ProcessContext context;
        context.Get<Newer>();
    }
    // Cleared after the context has gone and before the list goes out of scope, so no later
    // destructor writes to a dead vector.
    g_destroyed = nullptr;
    EXPECT_EQ(destroyed, (std::vector<std::string>{"newer", "older"}));
}

TEST(ProcessContextTest, APartThatAsksForItselfFailsAndCanBeAskedForAgain) {
    ProcessContext context;
    EXPECT_THROW(context.Get<AsksForItself>(), std::logic_error);
    // The second request must fail in the same way, so the failed build may not leave its mark or
    // a half-made part behind.
    EXPECT_THROW(context.Get<AsksForItself>(), std::logic_error);
    EXPECT_EQ(context.Get<Counter>().value, 0);
}

TEST(ProcessContextTest, ThreadsFindTheOnePartBuiltForThem) {
    ProcessContext context;
    std::vector<Counter*> seen(8, nullptr);
    std::vector<std::thread> threads;
    // Each thread writes to its own slot, so the vector needs no lock; the race under test is the
    // first Get, where eight threads may ask for an unbuilt part at once.
    for (std::size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&, i] { seen[i] = &context.Get<Counter>(); });
    for (auto& t : threads)
        t.join();
    for (Counter* part : seen)
        EXPECT_EQ(part, &context.Get<Counter>());
}

TEST(DeviceClockTest, TheRunningLoopsClockUnlessTheContextIsGivenAnother) {
    ProcessContext context;
    EXPECT_EQ(&core::DeviceClock::Current(), &core::SystemDeviceClock::Instance()) << "no loop: the system's";

    core::Clock loopClock;
    loopClock.SetUtcStart(core::UtcTime(std::chrono::seconds(1'700'000'000)));
    loopClock.SetUtcOffsetSeconds(3600);
    core::TaskScheduler scheduler(loopClock);
    core::SchedulerScope scope(scheduler);
    EXPECT_EQ(&core::DeviceClock::Current(), &loopClock);
    // The frame moves the loop's clock by 2 seconds, from 1'700'000'000 to 1'700'000'002. Local
    // time adds the offset of 3600 and gives 1'700'003'602.
    loopClock.BeginFrame(2.0);
    EXPECT_EQ(core::DeviceClock::Current().utcNow(), core::UtcTime(std::chrono::seconds(1'700'000'002)));
    EXPECT_EQ(core::DeviceClock::Current().localNow(), core::UtcTime(std::chrono::seconds(1'700'003'602)));

    core::Clock fixed;
    fixed.SetUtcStart(core::UtcTime(std::chrono::seconds(42)));
    // A clock given to the context wins over the running loop's clock, and passing null takes it
    // away again.
    context.SetDeviceClock(&fixed);
    EXPECT_EQ(core::DeviceClock::Current().utcNow(), core::UtcTime(std::chrono::seconds(42)));
    context.SetDeviceClock(nullptr);
    EXPECT_EQ(&core::DeviceClock::Current(), &loopClock);
}

} // namespace
