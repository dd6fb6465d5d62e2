/*
 * Delivers signals to handlers through numbered slots, over a chain of buses linked to their
 * parents. A subscribe or a fire looks for the slot in its own bus first and then upwards, and the
 * declaration it finds owns the subscription list. A bus that subscribes through an ancestor also
 * keeps weak references, so that it can withdraw those handlers when it is disposed or destroyed.
 * Handlers may subscribe, unsubscribe or fire again during a fire, because removal from the list
 * waits until the outermost fire ends.
 */
#include "core/signals/SignalBus.h"

#include <algorithm>
#include <atomic>

#include "core/log/Log.h"

namespace core {
namespace detail {

std::size_t NextSignalSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

} // namespace detail

namespace {

void Compact(detail::SignalDeclaration& d) {
    auto& subs = d.subscriptions;
    subs.erase(std::remove_if(subs.begin(), subs.end(), [](const auto& s) { return !s->active; }),
               subs.end());
    d.dirty = false;
}

// Keeps the subscription list stable while handlers run; inactive entries are dropped afterwards.
struct FiringScope {
    explicit FiringScope(detail::SignalDeclaration& d) : d(d) { ++d.firing; }
    ~FiringScope() {
        // With nested fires of one signal the count goes 2, 1, 0, and only the last step compacts.
        // Being a destructor, it also runs when a handler throws.
        if (--d.firing == 0 && d.dirty) Compact(d);
    }
    FiringScope(const FiringScope&) = delete;
    FiringScope& operator=(const FiringScope&) = delete;
    detail::SignalDeclaration& d;
};

} // namespace

void detail::SignalSubscription::Unlink() {
    SignalBus::Unlink(*this);
}

detail::SignalDeclaration::~SignalDeclaration() {
    // A handle that outlives the bus finds its subscription inactive (or already gone).
    for (auto& s : subscriptions)
        s->active = false;
}

SignalBus::SignalBus(std::shared_ptr<SignalBus> parent) : parent_(std::move(parent)) {}

// Subscriptions held by an ancestor point back to this bus through `via`, so they must be unlinked
// before it goes.
SignalBus::~SignalBus() {
    ReleaseDelegated();
}

// Declaring a slot again returns the existing declaration with its first name. Slot 5 on an empty
// bus grows the table to 6 entries, the other five null.
detail::SignalDeclaration& SignalBus::Declare(std::size_t slot, const std::string& name) {
    if (slot >= declarations_.size()) declarations_.resize(slot + 1);
    auto& d = declarations_[slot];
    if (!d) {
        d = std::make_unique<detail::SignalDeclaration>();
        d->name = name;
        d->bus = this;
    }
    return *d;
}

// The nearest declaration wins, so one in a child bus hides its parent's.
detail::SignalDeclaration* SignalBus::Find(std::size_t slot) const {
    for (const SignalBus* bus = this; bus != nullptr; bus = bus->parent_.get()) {
        if (slot < bus->declarations_.size() && bus->declarations_[slot])
            return bus->declarations_[slot].get();
    }
    return nullptr;
}

Subscription SignalBus::AddSubscription(std::size_t slot, detail::TypeNameFn name,
                                        std::shared_ptr<detail::SignalSubscription> sub) {
    auto* d = Find(slot);
    if (d == nullptr) throw SignalException("Tried to subscribe to undeclared signal '" + name() + "'");
    if (!sub->method.Empty()) {
        for (auto& s : d->subscriptions) {
            // Inactive entries are skipped, so a handler removed during a fire can subscribe again
            // before the list is compacted.
            if (s->active && s->method == sub->method)
                throw SignalException("Tried to subscribe the same handler to signal '" + name() + "' twice");
        }
    }
    sub->declaration = d;
    sub->via = this;
    d->subscriptions.push_back(sub);
    ++d->activeCount;
    if (d->bus != this) delegated_.push_back(sub);
    return Subscription(std::weak_ptr<detail::SubscriptionLink>(sub));
}

void SignalBus::Unlink(detail::SignalSubscription& s) {
    if (!s.active) return;
    detail::SignalDeclaration& d = *s.declaration;
    // Cleared first, so a second unlink returns at the top and the active count drops once.
    s.active = false;
    --d.activeCount;
    if (s.via != d.bus && s.via != nullptr) s.via->ForgetDelegated(&s);
    if (d.firing > 0)
        d.dirty = true;
    else
        Compact(d);
}

void SignalBus::FireSlot(std::size_t slot, detail::TypeNameFn name, const void* signal, bool tryOnly) {
    auto* d = Find(slot);
    if (d == nullptr) {
        if (tryOnly) return;
        throw SignalException("Fired undeclared signal '" + name() + "'");
    }
    if (d->activeCount == 0) {
        if (d->warnWithoutSubscriber)
            Log::Warning("Fired signal '" + d->name + "' but no subscriber was found");
        return;
    }
    FiringScope scope(*d);
    // Only the handlers present when the fire began; the list may grow while they run.
    const std::size_t count = d->subscriptions.size();
    // Goes by index because a handler that subscribes can reallocate the vector. If 3 entries
    // exist and one handler adds a fourth, the new one waits for the next fire.
    for (std::size_t i = 0; i < count; ++i) {
        detail::SignalSubscription* s = d->subscriptions[i].get();
        if (s->active) s->Invoke(signal);
    }
}

void SignalBus::ForgetDelegated(const detail::SignalSubscription* sub) {
    std::erase_if(delegated_, [sub](const auto& weak) {
        auto locked = weak.lock();
        return !locked || locked.get() == sub;
    });
}

void SignalBus::ReleaseDelegated() {
    // Moved out first, since Unlink calls ForgetDelegated, which erases from the member list
    // during this loop.
    auto delegated = std::move(delegated_);
    delegated_.clear();
    for (auto& weak : delegated)
        if (auto sub = weak.lock()) Unlink(*sub);
}

// Drops the handlers but keeps the declarations, so the slots can still be subscribed to.
void SignalBus::Dispose() {
    ReleaseDelegated();
    for (auto& d : declarations_) {
        if (!d) continue;
        // A copy: unlinking compacts the list when no fire is running.
        auto subscriptions = d->subscriptions;
        for (auto& s : subscriptions)
            Unlink(*s);
    }
}

} // namespace core
