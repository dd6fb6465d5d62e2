/*
 * Two subscriptions feed one output property: the outer one listens to the source and calls
 * Switch, the inner one listens to the chosen stream and copies its values into `out`, which is
 * what readers and subscribers of the result see. All of this sits in a shared State that both
 * handlers reach through weak pointers. Destroying the result disposes both subscriptions.
 */
#pragma once
// Switching between observable values: every value of `source` chooses a stream through `selector`, and
// the result carries the values of the most recently chosen stream only.
#include <functional>
#include <memory>
#include <utility>

#include "core/IDisposable.h"
#include "core/reactive/ReactiveProperty.h"

namespace framework {

template <typename U> class SwitchedProperty final : public core::IReadOnlyReactiveProperty<U> {
public:
    using Stream = std::shared_ptr<const core::IReadOnlyReactiveProperty<U>>;

    template <typename T>
    SwitchedProperty(std::shared_ptr<const core::IReadOnlyReactiveProperty<T>> source,
                     std::function<Stream(const T&)> selector)
        : state_(std::make_shared<State>()) {
        // State owns the source, so a handler stored there with a strong pointer back to State
        // could close an ownership cycle.
        std::weak_ptr<State> weak = state_;
        // Held without its type, because State knows only U; this keeps the source alive whatever
        // T is.
        state_->source = source;
        state_->outer = source->Subscribe([weak, selector = std::move(selector)](const T& value) {
            auto state = weak.lock();
            if (!state) return;
            state->Switch(selector(value));
        });
    }
    ~SwitchedProperty() override {
        if (state_->outer) state_->outer->Dispose();
        if (state_->inner) state_->inner->Dispose();
    }
    SwitchedProperty(const SwitchedProperty&) = delete;
    SwitchedProperty& operator=(const SwitchedProperty&) = delete;

    const U& Value() const override { return state_->out.Value(); }
    std::shared_ptr<core::IDisposable> Subscribe(std::function<void(const U&)> handler) const override {
        return state_->out.Subscribe(std::move(handler));
    }

private:
    struct State : std::enable_shared_from_this<State> {
        std::shared_ptr<const void> source;
        Stream current;
        std::shared_ptr<core::IDisposable> outer;
        std::shared_ptr<core::IDisposable> inner;
        core::ReactivePropertyAlways<U> out;

        void Switch(Stream next) {
            // The earlier stream is let go of before the new one can deliver anything.
            if (inner) inner->Dispose();
            inner.reset();
            current = std::move(next);
            // A null stream from the selector leaves nothing subscribed, and `out` keeps its last
            // value.
            if (!current) return;
            std::weak_ptr<State> weak = this->shared_from_this();
            auto stream = current;
            inner = current->Subscribe([weak, stream](const U& value) {
                auto state = weak.lock();
                // The identity check drops a value from a stream that has been replaced in the
                // meantime.
                if (state && state->current == stream) state->out.SetValue(value);
            });
        }
    };
    std::shared_ptr<State> state_;
};

template <typename T, typename U>
std::shared_ptr<core::IReadOnlyReactiveProperty<U>> SelectObservable(
    std::shared_ptr<const core::IReadOnlyReactiveProperty<T>> source,
    std::function<std::shared_ptr<const core::IReadOnlyReactiveProperty<U>>(const T&)> selector) {
    return std::make_shared<SwitchedProperty<U>>(std::move(source), std::move(selector));
}

} // namespace framework
