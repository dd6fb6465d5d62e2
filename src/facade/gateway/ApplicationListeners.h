#pragma once
// Components of the gateway's persistent helper object that pass the engine's pause and focus on.
#include "core/events/Event.h"
#include "engine/scene/Component.h"

namespace framework {

class ApplicationPauseListener : public engine::Component {
public:
    core::Event<bool> OnApplicationPauseAction;

protected:
    void OnApplicationPause(bool paused) override { OnApplicationPauseAction.Invoke(paused); }
};

class ApplicationFocusListener : public engine::Component {
public:
    core::Event<bool> OnApplicationFocusAction;

protected:
    void OnApplicationFocus(bool hasFocus) override { OnApplicationFocusAction.Invoke(hasFocus); }
};

} // namespace framework
