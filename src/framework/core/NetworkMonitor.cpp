/*
 * Combines device reachability with the backend flag into one connection state, and raises an
 * event when a timed poll finds that it changed. IsConnected computes its answer on each call, so
 * a caller can see a change before the event announces it.
 */
#include "framework/core/NetworkMonitor.h"

#include "engine/app/Application.h"
#include "engine/loop/FrameLoop.h"

namespace framework {

core::Event<bool> NetworkMonitor::OnConnectionChanged;
bool NetworkMonitor::OverrideEnabled = false;
bool NetworkMonitor::overrideStatus = false;
bool NetworkMonitor::backendReachable_ = true;

bool NetworkMonitor::IsConnected() {
    if (OverrideEnabled) return overrideStatus;
    return backendReachable_ &&
           engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

void NetworkMonitor::Awake() {
    lastStatus_ = IsConnected();
    nextCheck_ = engine::Time::time() + checkInterval;
}

void NetworkMonitor::Update() {
    const double now = engine::Time::time();
    // The tiny tolerance keeps a rounding error in the time from delaying a due check by a frame.
    if (now + 1e-9 < nextCheck_) return;
    nextCheck_ = now + checkInterval;
    const bool status = IsConnected();
    if (status != lastStatus_) {
        lastStatus_ = status;
        OnConnectionChanged.Invoke(status);
    }
}

} // namespace framework
