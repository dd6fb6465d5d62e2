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

std::uint64_t NextSubscriptionId() {
    // Unique across buses: a scene bus hands out tokens for subscriptions kept by its parent.
    static std::atomic<std::uint64_t> next{0};
    return ++next;
}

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
        if (--d.firing == 0 && d.dirty) Compact(d);
    }
    FiringScope(const FiringScope&) = delete;
    FiringScope& operator=(const FiringScope&) = delete;
    detail::SignalDeclaration& d;
};

} // namespace

bool SignalBus::Match::operator()(const detail::SignalSubscription& s) const {
    switch (kind) {
    case Kind::Token:
        return s.id == id;
    case Kind::Owner:
        return owner != nullptr && s.owner == owner;
    case Kind::Method:
        return s.method == method;
    }
    return false;
}

SignalBus::SignalBus(std::shared_ptr<SignalBus> parent) : parent_(std::move(parent)) {}

SignalBus::~SignalBus() {
    ReleaseDelegated();
}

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

detail::SignalDeclaration* SignalBus::Find(std::size_t slot) const {
    for (const SignalBus* bus = this; bus != nullptr; bus = bus->parent_.get()) {
        if (slot < bus->declarations_.size() && bus->declarations_[slot])
            return bus->declarations_[slot].get();
    }
    return nullptr;
}

SignalToken SignalBus::AddSubscription(std::size_t slot, detail::TypeNameFn name,
                                       std::unique_ptr<detail::SignalSubscription> sub) {
    auto* d = Find(slot);
    if (d == nullptr) throw SignalException("Tried to subscribe to undeclared signal '" + name() + "'");
    if (!sub->method.Empty()) {
        for (auto& s : d->subscriptions) {
            if (s->active && s->method == sub->method)
                throw SignalException("Tried to subscribe the same handler to signal '" + name() + "' twice");
        }
    }
    sub->id = NextSubscriptionId();
    sub->via = this;
    const SignalToken token{sub->id};
    d->subscriptions.push_back(std::move(sub));
    ++d->activeCount;
    if (d->bus != this) delegated_.push_back({d, token.value});
    return token;
}

std::size_t SignalBus::RemoveFrom(detail::SignalDeclaration& d, const Match& match, bool all) {
    std::size_t removed = 0;
    for (auto& s : d.subscriptions) {
        if (!s->active || !(all || match(*s))) continue;
        s->active = false;
        --d.activeCount;
        ++removed;
        if (s->via != d.bus && s->via != nullptr) s->via->ForgetDelegated(s->id);
    }
    if (removed > 0) {
        if (d.firing > 0)
            d.dirty = true;
        else
            Compact(d);
    }
    return removed;
}

std::size_t SignalBus::Remove(std::size_t slot, const Match& match) {
    auto* d = Find(slot);
    return d ? RemoveFrom(*d, match) : 0;
}

void SignalBus::RemoveOrThrow(std::size_t slot, detail::TypeNameFn name, const Match& match) {
    auto* d = Find(slot);
    if (d == nullptr) throw SignalException("Tried to unsubscribe from undeclared signal '" + name() + "'");
    if (RemoveFrom(*d, match) == 0)
        throw SignalException("Called unsubscribe for signal '" + name() +
                              "' but no such subscription exists");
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
    for (std::size_t i = 0; i < count; ++i) {
        detail::SignalSubscription* s = d->subscriptions[i].get();
        if (s->active) s->Invoke(signal);
    }
}

void SignalBus::ForgetDelegated(std::uint64_t id) {
    auto it =
        std::find_if(delegated_.begin(), delegated_.end(), [id](const Delegated& x) { return x.id == id; });
    if (it != delegated_.end()) delegated_.erase(it);
}

void SignalBus::ReleaseDelegated() {
    auto delegated = std::move(delegated_);
    delegated_.clear();
    for (auto& x : delegated)
        RemoveFrom(*x.declaration, Match::Token(SignalToken{x.id}));
}

void SignalBus::Dispose() {
    ReleaseDelegated();
    for (auto& d : declarations_)
        if (d) RemoveFrom(*d, Match::Token({}), true);
}

} // namespace core
