#pragma once
// Polls network reachability every few seconds of game time and tells every service when it changes.
#include "core/events/Event.h"
#include "engine/scene/Component.h"

namespace framework {

class NetworkMonitor : public engine::Component {
public:
    // true: connected. Shared by all monitors.
    static core::Event<bool> OnConnectionChanged;
    // Tests may replace the device's reachability; nothing in the app turns this on.
    static bool OverrideEnabled;
    static bool overrideStatus;

    // The reachability test every service uses: the device is online and the backend was not found
    // unreachable by the last login attempt.
    static bool IsConnected();
    // The session service reports whether its last login attempt reached the backend at all.
    static void SetBackendReachable(bool reachable) { backendReachable_ = reachable; }
    static bool IsBackendReachable() { return backendReachable_; }

    float checkInterval = 5.0f;

protected:
    void Awake() override;
    void Update() override;

private:
    static bool backendReachable_;
    bool lastStatus_ = false;
    double nextCheck_ = 0;
};

} // namespace framework
