/*
 * Passes each call to the backend of the current loop's audio system, so the settings always come
 * from the output in use.
 */
#include "engine/audio/AudioSettings.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

AudioConfiguration AudioSettings::GetConfiguration() {
    return AudioSystem::ForCurrentLoop().backend().configuration();
}

bool AudioSettings::Reset(const AudioConfiguration& configuration) {
    return AudioSystem::ForCurrentLoop().backend().Reset(configuration);
}

AudioBackendKind AudioSettings::backendKind() {
    return AudioSystem::ForCurrentLoop().backend().kind();
}

} // namespace engine
