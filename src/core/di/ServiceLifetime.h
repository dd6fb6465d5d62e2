#pragma once
// The lifetime of a service. A service that derives from ServiceLifetime has a token that is cancelled
// when the container that built it disposes it (before any Dispose hook runs), or when the service is
// destroyed, whichever comes first; a service may also end its own lifetime early.
//
// Work the service starts takes the token: a wait given it ends with OperationCanceledException, and a
// task that waits on something else checks the token (copied into the task, never read through `this`)
// before touching the service again. Subscriptions kept with KeepForLifetime end with it too.
#include <utility>

#include "core/events/Subscription.h"
#include "core/tasks/Cancellation.h"

namespace core {

class ServiceLifetime;

namespace detail {
// How the container ends the lifetime of a service it built.
struct ServiceLifetimeAccess {
    static void End(ServiceLifetime& service);
};
} // namespace detail

class ServiceLifetime {
public:
    ServiceLifetime(const ServiceLifetime&) = delete;
    ServiceLifetime& operator=(const ServiceLifetime&) = delete;

    CancellationToken LifetimeToken() const { return source_.Token(); }
    bool LifetimeEnded() const { return source_.IsCancellationRequested(); }

protected:
    ServiceLifetime() = default;
    ~ServiceLifetime() { EndLifetime(); }

    // Keeps `subscription` until the lifetime ends; one made after the end ends at once.
    void KeepForLifetime(Subscription subscription) {
        if (LifetimeEnded())
            subscription.Reset();
        else
            subscriptions_ += std::move(subscription);
    }
    // Cancels the token and ends the kept subscriptions. Later calls do nothing.
    void EndLifetime() {
        if (LifetimeEnded()) return;
        subscriptions_.Reset();
        source_.Cancel();
    }

private:
    friend struct detail::ServiceLifetimeAccess;

    CancellationTokenSource source_;
    Subscriptions subscriptions_;
};

inline void detail::ServiceLifetimeAccess::End(ServiceLifetime& service) {
    service.EndLifetime();
}

} // namespace core
