#pragma once
// Raises one event per engine callback of its object, for scenes that wire behaviour without code of
// their own. Every event exists from construction, so a relay without listeners does nothing.
#include "core/events/Event.h"
#include "engine/scene/Component.h"

namespace foundation {

class EngineCallbackRelay : public engine::Component {
public:
    core::Event<> onAwake;
    core::Event<> onStart;
    core::Event<> onUpdate;
    // The loop has no separate physics step: raised once per frame, just before onUpdate.
    core::Event<> onFixedUpdate;
    core::Event<> onLateUpdate;
    core::Event<> onEnable;
    core::Event<> onDisable;
    core::Event<> onDestroy;
    core::Event<bool> onApplicationFocus;
    core::Event<bool> onApplicationPause;
    core::Event<> onApplicationQuit;

protected:
    void Awake() override { onAwake.Invoke(); }
    void Start() override { onStart.Invoke(); }
    void Update() override {
        onFixedUpdate.Invoke();
        onUpdate.Invoke();
    }
    void LateUpdate() override { onLateUpdate.Invoke(); }
    void OnEnable() override { onEnable.Invoke(); }
    void OnDisable() override { onDisable.Invoke(); }
    void OnDestroy() override { onDestroy.Invoke(); }
    void OnApplicationFocus(bool hasFocus) override { onApplicationFocus.Invoke(hasFocus); }
    void OnApplicationPause(bool paused) override { onApplicationPause.Invoke(paused); }
    void OnApplicationQuit() override { onApplicationQuit.Invoke(); }
};

} // namespace foundation
