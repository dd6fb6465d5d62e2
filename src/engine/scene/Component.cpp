/*
 * Answers a component's questions through its game object, whose pointer is null once released,
 * and has the world follow changes of the enabled flag.
 */
#include "engine/scene/Component.h"

namespace engine {

GameObject& Component::gameObject() const {
    if (!gameObject_) throw MissingReferenceError("This component's game object has been destroyed");
    return *gameObject_;
}

Transform& Component::transform() const {
    return gameObject().transform();
}

const std::string& Component::name() const {
    return gameObject().name();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Otherwise only the flag is stored.
    if (gameObject_ && !IsDestroyed()) gameObject_->world().SyncComponent(*this);
}

core::CancellationToken Component::GetCancellationTokenOnDestroy() const {
    // Already cancelled, where gameObject() would throw.
    if (!gameObject_) return core::CancellationToken::Canceled();
    return gameObject_->GetCancellationTokenOnDestroy();
}

} // namespace engine
