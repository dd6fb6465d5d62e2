#pragma once
// The typed signal bus. A signal is a plain record (named ...Signal) that must be declared before it is
// subscribed or fired. Delivery is synchronous, in subscription order. Subscribing inside a fire takes
// effect from the next fire; a handler unsubscribed inside a fire does not run later in that fire.
//
// A scene's bus has the project's bus as its parent: a signal declared only in the parent lives there,
// so subscribing and firing it through the scene bus reach the parent. Disposing (or destroying) the
// scene bus removes the subscriptions it made on the parent, so handlers of a dead scene never run.
//
// Subscribe hands back a Subscription (core/events/Subscription.h): the handler stays subscribed while
// the handle lives. A handler is a callable or an object and one of its methods; it takes `const T&` or
// nothing. Subscribing the same method of the same object twice (while the first is still subscribed) is
// refused with a SignalException.
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "core/IDisposable.h"
#include "core/di/Lifecycle.h"
#include "core/di/TypeName.h"
#include "core/events/Subscription.h"

namespace core {

class SignalException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SignalBus;

namespace detail {

std::size_t NextSignalSlot();

// A small dense index per signal type, so a fire is a vector lookup instead of a hash.
template <typename T> std::size_t SignalSlot() {
    static const std::size_t slot = NextSignalSlot();
    return slot;
}

// The identity of a member-function handler: the object and the method.
struct MethodKey {
    const void* object = nullptr;
    const std::type_info* type = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> bytes{};

    bool Empty() const { return type == nullptr; }
    bool operator==(const MethodKey& o) const {
        return object == o.object && type != nullptr && o.type != nullptr && *type == *o.type &&
               bytes == o.bytes;
    }

    template <typename C, typename M> static MethodKey Of(const C* object, M method) {
        static_assert(sizeof(M) <= sizeof(bytes), "member function pointer too large");
        MethodKey key;
        key.object = static_cast<const void*>(object);
        key.type = &typeid(M);
        std::memcpy(key.bytes.data(), &method, sizeof(M));
        return key;
    }
};

struct SignalDeclaration;

struct SignalSubscription : SubscriptionLink {
    virtual void Invoke(const void* signal) = 0;
    void Unlink() override;
    bool Linked() const override { return active; }

    MethodKey method;
    bool active = true;
    SignalDeclaration* declaration = nullptr; // valid while active
    SignalBus* via = nullptr;                 // the bus the subscription was made through
};

template <typename T, typename F> struct SignalSubscriptionOf final : SignalSubscription {
    explicit SignalSubscriptionOf(F f) : fn(std::move(f)) {}
    void Invoke(const void* signal) override {
        if constexpr (std::is_invocable_v<F&, const T&>)
            fn(*static_cast<const T*>(signal));
        else
            fn();
    }
    F fn;
};

struct SignalDeclaration {
    SignalDeclaration() = default;
    SignalDeclaration(const SignalDeclaration&) = delete;
    SignalDeclaration& operator=(const SignalDeclaration&) = delete;
    ~SignalDeclaration();

    std::string name;
    bool warnWithoutSubscriber = true;
    std::vector<std::shared_ptr<SignalSubscription>> subscriptions;
    std::size_t activeCount = 0;
    int firing = 0;
    bool dirty = false;
    SignalBus* bus = nullptr;
};

using TypeNameFn = const std::string& (*)();

} // namespace detail

// Returned by DeclareSignal to adjust the declaration.
class SignalDeclarationBinder {
public:
    explicit SignalDeclarationBinder(detail::SignalDeclaration& declaration) : declaration_(&declaration) {}
    // Firing with nobody subscribed is normal for this signal: no warning.
    SignalDeclarationBinder& OptionalSubscriber() {
        declaration_->warnWithoutSubscriber = false;
        return *this;
    }

private:
    detail::SignalDeclaration* declaration_;
};

class SignalBus : public IDisposable, public ILateDisposable {
public:
    explicit SignalBus(std::shared_ptr<SignalBus> parent = nullptr);
    ~SignalBus() override;
    SignalBus(const SignalBus&) = delete;
    SignalBus& operator=(const SignalBus&) = delete;

    const std::shared_ptr<SignalBus>& Parent() const { return parent_; }

    // Declares T on this bus. Declaring it again on the same bus keeps the first declaration.
    // Firing a declared signal with no subscriber logs a warning unless OptionalSubscriber() is set.
    template <typename T> SignalDeclarationBinder DeclareSignal() {
        return SignalDeclarationBinder(Declare(detail::SignalSlot<T>(), TypeName<T>()));
    }
    // Declared on this bus or on one of its parents.
    template <typename T> bool IsDeclared() const { return Find(detail::SignalSlot<T>()) != nullptr; }

    template <typename T, typename F>
    requires(!std::is_member_function_pointer_v<std::decay_t<F>>) Subscription Subscribe(F&& handler) {
        return Add<T>({}, std::forward<F>(handler));
    }
    template <typename T, typename C, typename M>
    requires std::is_member_function_pointer_v<M> Subscription Subscribe(C* object, M method) {
        auto call = [object, method](const T& signal) {
            if constexpr (std::is_invocable_v<M, C*, const T&>)
                (object->*method)(signal);
            else
                (object->*method)();
        };
        return Add<T>(detail::MethodKey::Of(object, method), std::move(call));
    }

    // Throws SignalException when T is not declared here or in a parent.
    template <typename T> void Fire(const T& signal) {
        FireSlot(detail::SignalSlot<T>(), &TypeName<T>, &signal, false);
    }
    template <typename T> void Fire() { Fire(T{}); }
    // Like Fire, but an undeclared signal is silently dropped.
    template <typename T> void TryFire(const T& signal) {
        FireSlot(detail::SignalSlot<T>(), &TypeName<T>, &signal, true);
    }
    template <typename T> void TryFire() { TryFire(T{}); }

    // Active subscriptions of T (wherever it is declared); 0 when undeclared.
    template <typename T> std::size_t SubscriberCount() const {
        auto* d = Find(detail::SignalSlot<T>());
        return d ? d->activeCount : 0;
    }

    // Removes every subscription of this bus's declarations and every one made through this bus on a
    // parent; their handles turn inactive. Declarations stay; the bus can be used again.
    void Dispose() override;
    // In a container the bus goes after every service's Dispose, so those can still fire and unsubscribe.
    void LateDispose() override { Dispose(); }

private:
    friend struct detail::SignalSubscription;

    template <typename T, typename F> Subscription Add(detail::MethodKey method, F&& handler) {
        using Fn = std::decay_t<F>;
        static_assert(std::is_invocable_v<Fn&, const T&> || std::is_invocable_v<Fn&>,
                      "a signal handler takes `const T&` or nothing");
        auto sub = std::make_shared<detail::SignalSubscriptionOf<T, Fn>>(std::forward<F>(handler));
        sub->method = method;
        return AddSubscription(detail::SignalSlot<T>(), &TypeName<T>, std::move(sub));
    }

    detail::SignalDeclaration& Declare(std::size_t slot, const std::string& name);
    detail::SignalDeclaration* Find(std::size_t slot) const;
    Subscription AddSubscription(std::size_t slot, detail::TypeNameFn name,
                                 std::shared_ptr<detail::SignalSubscription> sub);
    static void Unlink(detail::SignalSubscription& sub);
    void FireSlot(std::size_t slot, detail::TypeNameFn name, const void* signal, bool tryOnly);
    void ForgetDelegated(const detail::SignalSubscription* sub);
    void ReleaseDelegated();

    std::shared_ptr<SignalBus> parent_;
    std::vector<std::unique_ptr<detail::SignalDeclaration>> declarations_; // by signal slot
    // Subscriptions made through this bus on a parent's declaration, ended when this bus is disposed.
    std::vector<std::weak_ptr<detail::SignalSubscription>> delegated_;
};

} // namespace core
