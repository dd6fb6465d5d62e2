#pragma once
// A component that writes each life-cycle call it receives, as "<tag>.<call>", to a shared log,
// so a test can compare the exact order of calls across several objects.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"

namespace testsupport {

using CallLog = std::vector<std::string>;

class LifecycleProbe : public engine::Component {
public:
    // Update and LateUpdate are noisy; they are logged only when asked.
    LifecycleProbe(std::shared_ptr<CallLog> log, std::string tag, bool logUpdates = false)
        : log_(std::move(log)), tag_(std::move(tag)), logUpdates_(logUpdates) {}

    int updates = 0;
    int lateUpdates = 0;

protected:
    void Awake() override { Write("Awake"); }
    void OnEnable() override { Write("OnEnable"); }
    void Start() override { Write("Start"); }
    void Update() override {
        ++updates;
        if (logUpdates_) Write("Update");
    }
    void LateUpdate() override {
        ++lateUpdates;
        if (logUpdates_) Write("LateUpdate");
    }
    void OnDisable() override { Write("OnDisable"); }
    void OnDestroy() override { Write("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Write(paused ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationFocus(bool focus) override { Write(focus ? "Focus(true)" : "Focus(false)"); }
    void OnApplicationQuit() override { Write("Quit"); }

private:
    void Write(const std::string& call) { log_->push_back(tag_ + "." + call); }
    std::shared_ptr<CallLog> log_;
    std::string tag_;
    bool logUpdates_;
};

// The entries of `log` that start with `tag` followed by a dot.
inline CallLog CallsOf(const CallLog& log, const std::string& tag) {
    CallLog out;
    std::copy_if(log.begin(), log.end(), std::back_inserter(out),
                 [&](const std::string& e) { return e.rfind(tag + ".", 0) == 0; });
    return out;
}

} // namespace testsupport
