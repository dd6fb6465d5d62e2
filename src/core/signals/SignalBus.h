#pragma once
// The typed signal bus. A signal is a plain record (named ...Signal) that must be declared before it is
// subscribed or fired. Delivery is synchronous, in subscription order. Subscribing inside a fire takes
// effect from the next fire; a handler unsubscribed inside a fire does not run later in that fire.
//
// A scene's bus has the project's bus as its parent: a signal declared only in the parent lives there,
// so subscribing and firing it through the scene bus reach the parent. Disposing (or destroying) the
// scene bus removes the subscriptions it made on the parent, so handlers of a dead scene never run.
//
// Handlers are identified three ways:
//   Subscribe<T>(fn)                 -> token;  Unsubscribe<T>(token)
//   Subscribe<T>(owner, fn)          -> token;  Unsubscribe<T>(owner) removes all of that owner's handlers
//   Subscribe<T>(this, &C::OnThing)  -> token;  Unsubscribe<T>(this, &C::OnThing); subscribing the same
//                                               object and method twice is refused (throws)
// A handler takes `const T&` or nothing. Unsubscribe throws when nothing matched; TryUnsubscribe does not.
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

namespace core {

class SignalException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One subscription, as returned by Subscribe.
struct SignalToken {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(SignalToken, SignalToken) = default;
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

struct SignalSubscription {
    virtual ~SignalSubscription() = default;
    virtual void Invoke(const void* signal) = 0;

    std::uint64_t id = 0;
    const void* owner = nullptr;
    MethodKey method;
    bool active = true;
    SignalBus* via = nullptr; // the bus the subscription was made through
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
    std::string name;
    bool warnWithoutSubscriber = true;
    std::vector<std::unique_ptr<SignalSubscription>> subscriptions;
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
    requires(!std::is_member_function_pointer_v<std::decay_t<F>>) SignalToken Subscribe(F&& handler) {
        return Add<T>(nullptr, {}, std::forward<F>(handler));
    }
    template <typename T, typename F>
    requires(!std::is_member_function_pointer_v<std::decay_t<F>>) SignalToken
        Subscribe(const void* owner, F&& handler) {
        return Add<T>(owner, {}, std::forward<F>(handler));
    }
    template <typename T, typename C, typename M>
    requires std::is_member_function_pointer_v<M> SignalToken Subscribe(C* object, M method) {
        auto call = [object, method](const T& signal) {
            if constexpr (std::is_invocable_v<M, C*, const T&>)
                (object->*method)(signal);
            else
                (object->*method)();
        };
        return Add<T>(object, detail::MethodKey::Of(object, method), std::move(call));
    }

    template <typename T> void Unsubscribe(SignalToken token) {
        RemoveOrThrow(detail::SignalSlot<T>(), &TypeName<T>, Match::Token(token));
    }
    template <typename T> void Unsubscribe(const void* owner) {
        RemoveOrThrow(detail::SignalSlot<T>(), &TypeName<T>, Match::Owner(owner));
    }
    template <typename T, typename C, typename M>
    requires std::is_member_function_pointer_v<M>
    void Unsubscribe(C* object, M method) {
        RemoveOrThrow(detail::SignalSlot<T>(), &TypeName<T>,
                      Match::Method(detail::MethodKey::Of(object, method)));
    }
    // Like Unsubscribe, but returns false instead of throwing when nothing matched.
    template <typename T> bool TryUnsubscribe(SignalToken token) {
        return Remove(detail::SignalSlot<T>(), Match::Token(token)) > 0;
    }
    template <typename T> bool TryUnsubscribe(const void* owner) {
        return Remove(detail::SignalSlot<T>(), Match::Owner(owner)) > 0;
    }
    template <typename T, typename C, typename M>
    requires std::is_member_function_pointer_v<M>
    bool TryUnsubscribe(C* object, M method) {
        return Remove(detail::SignalSlot<T>(), Match::Method(detail::MethodKey::Of(object, method))) > 0;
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

    // Removes every subscription made through this bus, including those it made on its parent.
    // Declarations stay; the bus can be used again.
    void Dispose() override;
    // In a container the bus goes after every service's Dispose, so those can still unsubscribe.
    void LateDispose() override { Dispose(); }

private:
    struct Match {
        enum class Kind { Token, Owner, Method } kind;
        std::uint64_t id = 0;
        const void* owner = nullptr;
        detail::MethodKey method;
        static Match Token(SignalToken t) { return {Kind::Token, t.value, nullptr, {}}; }
        static Match Owner(const void* o) { return {Kind::Owner, 0, o, {}}; }
        static Match Method(detail::MethodKey m) { return {Kind::Method, 0, nullptr, m}; }
        bool operator()(const detail::SignalSubscription& s) const;
    };

    template <typename T, typename F>
    SignalToken Add(const void* owner, detail::MethodKey method, F&& handler) {
        using Fn = std::decay_t<F>;
        static_assert(std::is_invocable_v<Fn&, const T&> || std::is_invocable_v<Fn&>,
                      "a signal handler takes `const T&` or nothing");
        auto sub = std::make_unique<detail::SignalSubscriptionOf<T, Fn>>(std::forward<F>(handler));
        sub->owner = owner;
        sub->method = method;
        return AddSubscription(detail::SignalSlot<T>(), &TypeName<T>, std::move(sub));
    }

    detail::SignalDeclaration& Declare(std::size_t slot, const std::string& name);
    detail::SignalDeclaration* Find(std::size_t slot) const;
    SignalToken AddSubscription(std::size_t slot, detail::TypeNameFn name,
                                std::unique_ptr<detail::SignalSubscription> sub);
    std::size_t Remove(std::size_t slot, const Match& match);
    void RemoveOrThrow(std::size_t slot, detail::TypeNameFn name, const Match& match);
    std::size_t RemoveFrom(detail::SignalDeclaration& declaration, const Match& match, bool all = false);
    void FireSlot(std::size_t slot, detail::TypeNameFn name, const void* signal, bool tryOnly);
    void ForgetDelegated(std::uint64_t id);
    void ReleaseDelegated();

    struct Delegated {
        detail::SignalDeclaration* declaration;
        std::uint64_t id;
    };

    std::shared_ptr<SignalBus> parent_;
    std::vector<std::unique_ptr<detail::SignalDeclaration>> declarations_; // by signal slot
    std::vector<Delegated> delegated_;
};

} // namespace core
