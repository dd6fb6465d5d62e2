#pragma once
// A subscription that ends itself. Event::Add and SignalBus::Subscribe hand one back: the handler stays
// subscribed while the handle lives and is removed when the handle is destroyed, reset or assigned over.
// Handles are move-only. A handle holds its subscription weakly, so when the event or bus goes first the
// handle simply turns inactive and never reaches into a dead source. Removing a handler while its
// source fires follows the source's rule: it does not run later in that fire.
//
// Keep a handle where the subscriber's life is kept: a component hands it to KeepWhileEnabled (made in
// OnEnable) or KeepUntilDestroyed, a service to KeepForLifetime, any other object holds it as a member.
// Forget() leaves the handler subscribed for the life of its source; use it only where the handler
// cannot outlive what it touches (a widget wiring its own child, the program's own process hooks).
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace core {

namespace detail {

// The source's end of one subscription: the entry an event or a bus keeps for one handler.
class SubscriptionLink {
public:
    virtual ~SubscriptionLink() = default;
    // Removes the handler from its source; nothing when it is gone already.
    virtual void Unlink() = 0;
    virtual bool Linked() const = 0;
};

} // namespace detail

class [[nodiscard("a dropped subscription ends at once: keep the handle, or Forget() it")]] Subscription {
public:
    Subscription() noexcept = default;
    explicit Subscription(std::weak_ptr<detail::SubscriptionLink> link) noexcept : link_(std::move(link)) {}
    Subscription(Subscription&& other) noexcept : link_(std::exchange(other.link_, {})) {}
    // Ends the subscription held so far, then takes over the other one.
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            link_ = std::exchange(other.link_, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    // Unsubscribes now. Safe at any time: twice, inside a fire, after the source is gone.
    void Reset() noexcept {
        auto link = std::exchange(link_, {}).lock();
        if (link) link->Unlink();
    }
    // The handler is still subscribed.
    bool Active() const noexcept {
        auto link = link_.lock();
        return link && link->Linked();
    }
    explicit operator bool() const noexcept { return Active(); }

    // Lets go of the handle without unsubscribing: the handler lives as long as its source.
    void Forget() noexcept { link_.reset(); }

private:
    std::weak_ptr<detail::SubscriptionLink> link_;
};

// Several subscriptions kept together and ended together, in the order they were added.
class Subscriptions {
public:
    Subscriptions() = default;
    Subscriptions(Subscriptions&&) noexcept = default;
    Subscriptions& operator=(Subscriptions&& other) noexcept {
        if (this != &other) {
            Reset();
            items_ = std::move(other.items_);
        }
        return *this;
    }
    ~Subscriptions() { Reset(); }

    void Add(Subscription subscription) {
        if (subscription) items_.push_back(std::move(subscription));
    }
    Subscriptions& operator+=(Subscription subscription) {
        Add(std::move(subscription));
        return *this;
    }
    // Ends every subscription held. One ended meanwhile (from inside a handler) is ended once.
    void Reset() noexcept {
        auto items = std::move(items_);
        items_.clear();
        for (auto& item : items)
            item.Reset();
    }
    // Subscriptions held that are still subscribed.
    std::size_t ActiveCount() const noexcept {
        std::size_t n = 0;
        for (auto& item : items_)
            if (item) ++n;
        return n;
    }
    bool Empty() const noexcept { return items_.empty(); }

private:
    std::vector<Subscription> items_;
};

} // namespace core
