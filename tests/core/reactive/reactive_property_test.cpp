/*
 * Pins down what a reactive property tells its observers, and when, and how the disposables
 * returned by Subscribe end those subscriptions. Handlers record what they hear in local vectors,
 * and the tests compare whole sequences, so a missing, extra or reordered call shows up.
 * Subscribing makes the first call itself, so an expected sequence either begins with the initial
 * value or is cleared before the part under test. The composite tests at the end check the
 * container that ends several such subscriptions together.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/reactive/CompositeDisposable.h"
#include "core/reactive/Disposable.h"
#include "core/reactive/ReactiveProperty.h"

namespace {

using core::ReactiveProperty;
using core::ReactivePropertyAlways;

TEST(ReactivePropertyTest, SubscribeHearsTheCurrentValueAtOnceThenOnlyChanges) {
    ReactiveProperty<int> level(3);
    std::vector<int> seen;
    auto sub = level.Subscribe([&](const int& v) { seen.push_back(v); });
    EXPECT_EQ(seen, (std::vector<int>{3}));

    level.SetValue(3); // equal: not published
    level.SetValue(4);
    level.SetValue(4);
    // Skips the equality check, so the second 4 in seen comes from this call and not from the
    // equal SetValue before it.
    level.SetValueAndForceNotify(4);
    EXPECT_EQ(seen, (std::vector<int>{3, 4, 4}));
    EXPECT_EQ(level.Value(), 4);

    sub->Dispose();
    level.SetValue(5);
    EXPECT_EQ(seen, (std::vector<int>{3, 4, 4}));
    EXPECT_EQ(level.ObserverCount(), 0u);
}

TEST(ReactivePropertyTest, TheAlwaysVariantPublishesEverySet) {
    ReactivePropertyAlways<std::string> message("a");
    std::vector<std::string> seen;
    auto sub = message.Subscribe([&](const std::string& v) { seen.push_back(v); });
    message.SetValue("a");
    message.SetValue("b");
    message.SetValue("b");
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "a", "b", "b"}));
}

TEST(ReactivePropertyTest, AReadOnlyViewObservesTheSameValue) {
    ReactiveProperty<float> progress(0.f);
    const core::IReadOnlyReactiveProperty<float>& view = progress;
    std::vector<float> seen;
    auto sub = view.Subscribe([&](const float& v) { seen.push_back(v); });
    progress.SetValue(0.5f);
    EXPECT_EQ(view.Value(), 0.5f);
    EXPECT_EQ(seen, (std::vector<float>{0.f, 0.5f}));
}

TEST(ReactivePropertyTest, HandlersAddedOrRemovedWhilePublishingFollowTheRules) {
    ReactiveProperty<int> value(0);
    std::vector<std::string> calls;
    // Declared ahead of the handlers because the first one captures both by reference. second is
    // still null when first hears 0 on subscribing, which is why it is touched only at 1.
    std::shared_ptr<core::IDisposable> second, late;
    auto first = value.Subscribe([&](const int& v) {
        calls.push_back("first" + std::to_string(v));
        if (v == 1) {
            second->Dispose();
            late = value.Subscribe([&](const int& w) { calls.push_back("late" + std::to_string(w)); });
        }
    });
    second = value.Subscribe([&](const int& v) { calls.push_back("second" + std::to_string(v)); });
    calls.clear();

    value.SetValue(1);
    // second was subscribed when publishing began but is disposed before its turn, so it must be
    // skipped. late hears 1 once, not again from the publish in progress.
    EXPECT_EQ(calls, (std::vector<std::string>{"first1", "late1"})); // late heard the value on subscribing
    calls.clear();
    value.SetValue(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first2", "late2"}));
}

TEST(ReactivePropertyTest, ANewerValueSetByAHandlerIsTheLastEveryoneHears) {
    ReactiveProperty<int> value(0);
    std::vector<int> a, b;
    auto subA = value.Subscribe([&](const int& v) {
        a.push_back(v);
        // The nested set publishes 2 to both handlers before the outer publish goes on. That outer
        // round must then stop, or b would hear 0, 2, 1 and end on the old value.
        if (v == 1) value.SetValue(2); // clamps 1 to 2
    });
    auto subB = value.Subscribe([&](const int& v) { b.push_back(v); });
    value.SetValue(1);
    EXPECT_EQ(a, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(b, (std::vector<int>{0, 2})); // never left holding the stale 1
    EXPECT_EQ(value.Value(), 2);
}

TEST(ReactivePropertyTest, ASubscriptionOutlivingItsPropertyDisposesSafely) {
    std::shared_ptr<core::IDisposable> sub;
    {
        ReactiveProperty<int> value(1);
        sub = value.Subscribe([](const int&) {});
    }
    EXPECT_NO_THROW(sub->Dispose());
    EXPECT_NO_THROW(sub->Dispose());
}

TEST(CompositeDisposableTest, DisposesAllInOrderAndAnythingAddedLaterAtOnce) {
    std::vector<int> order;
    core::CompositeDisposable bag;
    bag.Add(core::Disposable::Create([&] { order.push_back(1); }));
    bag.Add(core::Disposable::Create([&] { order.push_back(2); }));
    // A null entry is ignored and not counted, so Count stays at 2.
    bag.Add(nullptr);
    EXPECT_EQ(bag.Count(), 2u);

    bag.Dispose();
    bag.Dispose();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_TRUE(bag.IsDisposed());

    // After Dispose the composite keeps nothing: the action runs inside Add and Count remains 0.
    bag.Add(core::Disposable::Create([&] { order.push_back(3); }));
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(bag.Count(), 0u);
}

TEST(CompositeDisposableTest, ClearDisposesButKeepsTheCompositeUsable) {
    std::vector<int> order;
    core::CompositeDisposable bag;
    auto once = core::Disposable::Create([&] { order.push_back(1); });
    bag.Add(once);
    bag.Clear();
    once->Dispose(); // a Disposable runs its action only once
    // Not run by Add, unlike after Dispose, so order still holds just the 1 from Clear.
    bag.Add(core::Disposable::Create([&] { order.push_back(2); }));
    EXPECT_EQ(order, (std::vector<int>{1}));
    EXPECT_FALSE(bag.IsDisposed());
    EXPECT_EQ(bag.Count(), 1u);
}

TEST(CompositeDisposableTest, EndsReactiveSubscriptionsTogether) {
    ReactiveProperty<int> a(0), b(0);
    int heard = 0;
    core::CompositeDisposable subs;
    subs.Add(a.Subscribe([&](const int&) { ++heard; }));
    subs.Add(b.Subscribe([&](const int&) { ++heard; }));
    subs.Dispose();
    a.SetValue(1);
    b.SetValue(1);
    EXPECT_EQ(heard, 2); // only the two calls made on subscribing
}

} // namespace
