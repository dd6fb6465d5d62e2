#pragma once
// A small multicast event: handlers run in subscription order. Add hands back a Subscription that
// removes the handler when it dies (see Subscription.h). Adding or removing handlers while the event
// fires is safe: one added runs from the next fire, one removed does not run later in this fire.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/events/Subscription.h"

namespace core {

namespace detail {

template <typename... Args> struct EventState;

template <typename... Args> struct EventLink final : SubscriptionLink {
    EventLink(EventState<Args...>* s, std::function<void(Args...)> f) : state(s), fn(std::move(f)) {}
    void Unlink() override {
        if (linked) state->Remove(this);
    }
    bool Linked() const override { return linked; }

    EventState<Args...>* state; // valid while linked: the state unlinks every link before it goes
    std::function<void(Args...)> fn;
    bool linked = true;
};

template <typename... Args> struct EventState {
    EventState() = default;
    EventState(const EventState&) = delete;
    EventState& operator=(const EventState&) = delete;
    ~EventState() { Clear(); }

    void Remove(EventLink<Args...>* link) {
        link->linked = false;
        std::erase_if(links, [link](const auto& l) { return l.get() == link; });
    }
    void Clear() {
        for (auto& l : links)
            l->linked = false;
        links.clear();
    }

    std::vector<std::shared_ptr<EventLink<Args...>>> links;
};

} // namespace detail

template <typename... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    // Moving carries the handlers (their handles follow them); the moved-from event is left empty.
    // Assigning drops the handlers the event had.
    Event(Event&& other) : state_(std::exchange(other.state_, NewState())) {}
    Event& operator=(Event&& other) {
        if (this != &other) state_ = std::exchange(other.state_, NewState());
        return *this;
    }

    Subscription Add(Handler handler) {
        auto link = std::make_shared<detail::EventLink<Args...>>(state_.get(), std::move(handler));
        state_->links.push_back(link);
        return Subscription(std::weak_ptr<detail::SubscriptionLink>(link));
    }
    Subscription operator+=(Handler handler) { return Add(std::move(handler)); }

    // Removes every handler; their handles turn inactive.
    void Clear() { state_->Clear(); }
    bool HasHandlers() const { return !state_->links.empty(); }
    std::size_t Count() const { return state_->links.size(); }

    void Invoke(Args... args) const {
        // A snapshot, so that handlers may add or remove handlers (or destroy the event's owner) safely.
        auto keep = state_;
        auto snapshot = keep->links;
        for (auto& link : snapshot) {
            if (link->linked) link->fn(args...);
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    static std::shared_ptr<detail::EventState<Args...>> NewState() {
        return std::make_shared<detail::EventState<Args...>>();
    }
    std::shared_ptr<detail::EventState<Args...>> state_ = NewState();
};

} // namespace core
