#pragma once
// Observable values. Subscribe calls the handler with the current value at once and then with every
// new value; it returns a subscription to Dispose (dropping the handle does not unsubscribe).
// ReactiveProperty publishes a set only when the value changes; ReactivePropertyAlways publishes every
// set, and SetValueAndForceNotify publishes even an equal value on either kind.
//
// Handlers run in subscription order. One added while the value is being published first hears the
// current value when it subscribes; one disposed meanwhile is not called again. When a handler sets a
// newer value, the older one is not delivered to the handlers still waiting for it, so every handler's
// last value is the current one.
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/IDisposable.h"

namespace core {

template <typename T> class IReadOnlyReactiveProperty {
public:
    virtual ~IReadOnlyReactiveProperty() = default;
    virtual const T& Value() const = 0;
    virtual std::shared_ptr<IDisposable> Subscribe(std::function<void(const T&)> handler) const = 0;
};

namespace detail {

template <typename T> struct ReactiveState {
    struct Observer {
        std::uint64_t id;
        std::function<void(const T&)> fn;
        bool active = true;
    };

    explicit ReactiveState(T initial) : value(std::move(initial)) {}

    void Remove(std::uint64_t id) {
        for (auto& o : observers) {
            if (o->id != id || !o->active) continue;
            o->active = false;
            --activeCount;
            if (publishing > 0)
                dirty = true;
            else
                Compact();
            return;
        }
    }

    void Compact() {
        std::erase_if(observers, [](const auto& o) { return !o->active; });
        dirty = false;
    }

    // Removals wait while any handler runs, so a running handler is never destroyed under itself.
    struct PublishingScope {
        explicit PublishingScope(ReactiveState& s) : s(s) { ++s.publishing; }
        ~PublishingScope() {
            if (--s.publishing == 0 && s.dirty) s.Compact();
        }
        PublishingScope(const PublishingScope&) = delete;
        PublishingScope& operator=(const PublishingScope&) = delete;
        ReactiveState& s;
    };

    void Call(Observer& o, const T& current) {
        PublishingScope scope(*this);
        o.fn(current);
    }

    void Publish() {
        const std::uint64_t published = ++version;
        const T current = value; // a handler may set a newer value while this one goes out
        PublishingScope scope(*this);
        const std::size_t count = observers.size();
        for (std::size_t i = 0; i < count && version == published; ++i) {
            Observer* o = observers[i].get();
            if (o->active) o->fn(current);
        }
    }

    T value;
    std::vector<std::unique_ptr<Observer>> observers;
    std::size_t activeCount = 0;
    std::uint64_t nextId = 0;
    std::uint64_t version = 0;
    int publishing = 0;
    bool dirty = false;
};

template <typename T> class ReactiveSubscription final : public IDisposable {
public:
    ReactiveSubscription(std::weak_ptr<ReactiveState<T>> state, std::uint64_t id)
        : state_(std::move(state)), id_(id) {}
    void Dispose() override {
        if (auto s = state_.lock()) s->Remove(id_);
        state_.reset();
    }

private:
    std::weak_ptr<ReactiveState<T>> state_;
    std::uint64_t id_;
};

} // namespace detail

template <typename T> class ReactiveProperty : public IReadOnlyReactiveProperty<T> {
public:
    ReactiveProperty() : ReactiveProperty(T{}) {}
    explicit ReactiveProperty(T initial) : ReactiveProperty(std::move(initial), false) {}
    ReactiveProperty(const ReactiveProperty&) = delete;
    ReactiveProperty& operator=(const ReactiveProperty&) = delete;

    const T& Value() const override { return state_->value; }

    void SetValue(T value) {
        if constexpr (std::equality_comparable<T>) {
            if (!always_ && state_->value == value) return;
        }
        SetValueAndForceNotify(std::move(value));
    }

    void SetValueAndForceNotify(T value) {
        auto state = state_; // a handler may destroy this property
        state->value = std::move(value);
        if (state->activeCount > 0) state->Publish();
    }

    std::shared_ptr<IDisposable> Subscribe(std::function<void(const T&)> handler) const override {
        auto state = state_;
        auto observer = std::make_unique<Observer>(Observer{++state->nextId, std::move(handler)});
        Observer* added = observer.get();
        state->observers.push_back(std::move(observer));
        ++state->activeCount;
        auto subscription = std::make_shared<detail::ReactiveSubscription<T>>(state, added->id);
        // Registered before the first call, so a value set from inside that call still reaches it.
        try {
            state->Call(*added, T(state->value));
        } catch (...) {
            subscription->Dispose();
            throw;
        }
        return subscription;
    }

    std::size_t ObserverCount() const { return state_->activeCount; }

protected:
    ReactiveProperty(T initial, bool always)
        : state_(std::make_shared<detail::ReactiveState<T>>(std::move(initial))), always_(always) {}

private:
    using Observer = typename detail::ReactiveState<T>::Observer;

    std::shared_ptr<detail::ReactiveState<T>> state_;
    bool always_;
};

// Publishes every set, equal or not.
template <typename T> class ReactivePropertyAlways : public ReactiveProperty<T> {
public:
    ReactivePropertyAlways() : ReactivePropertyAlways(T{}) {}
    explicit ReactivePropertyAlways(T initial) : ReactiveProperty<T>(std::move(initial), true) {}
};

} // namespace core
