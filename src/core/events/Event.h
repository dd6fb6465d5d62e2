#pragma once
// A small multicast event: handlers run in subscription order; adding or removing
// handlers while the event fires is safe (changes apply to the next fire).
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace core {

using EventHandle = std::uint64_t;

template <typename... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    EventHandle Add(Handler handler) {
        const EventHandle id = ++nextId_;
        handlers_->push_back({id, std::make_shared<Handler>(std::move(handler))});
        return id;
    }
    EventHandle operator+=(Handler handler) { return Add(std::move(handler)); }

    // Returns false when the handle was not (or no longer) subscribed.
    bool Remove(EventHandle id) {
        auto list = handlers_;
        for (auto it = list->begin(); it != list->end(); ++it) {
            if (it->id == id) {
                list->erase(it);
                return true;
            }
        }
        return false;
    }
    void operator-=(EventHandle id) { Remove(id); }

    void Clear() { handlers_->clear(); }
    bool HasHandlers() const { return !handlers_->empty(); }
    std::size_t Count() const { return handlers_->size(); }

    void Invoke(Args... args) const {
        // Snapshot so that handlers may add or remove handlers (or destroy the owner's state) safely.
        auto snapshot = *handlers_;
        auto alive = handlers_;
        for (auto& entry : snapshot) {
            if (!Contains(*alive, entry.id)) continue;
            (*entry.fn)(args...);
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    struct Entry {
        EventHandle id;
        std::shared_ptr<Handler> fn;
    };
    static bool Contains(const std::vector<Entry>& list, EventHandle id) {
        for (auto& e : list)
            if (e.id == id) return true;
        return false;
    }
    std::shared_ptr<std::vector<Entry>> handlers_ = std::make_shared<std::vector<Entry>>();
    EventHandle nextId_ = 0;
};

} // namespace core
