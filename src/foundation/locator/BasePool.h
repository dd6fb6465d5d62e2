#pragma once
// A pooled scene object: hears when its pool hands it out or takes it back.
#include "core/events/Event.h"
#include "engine/scene/Component.h"

namespace foundation {

class BasePool : public engine::Component {
public:
    core::Event<> OnSpawnEvent;
    core::Event<> OnDespawnEvent;

    void OnSpawn() {
        OnSpawned();
        OnSpawnEvent.Invoke();
    }
    void OnDespawn() {
        OnDespawnEvent.Invoke();
        OnDespawned();
    }

protected:
    virtual void OnSpawned() = 0;
    virtual void OnDespawned() = 0;
};

} // namespace foundation
