/*
 * Forwards the listener's volume and pause to the audio system of the current frame loop, so the
 * component itself holds no state.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

float AudioListener::volume() {
    return AudioSystem::ForCurrentLoop().listenerVolume();
}

void AudioListener::setVolume(float volume) {
    AudioSystem::ForCurrentLoop().setListenerVolume(volume);
}

bool AudioListener::pause() {
    return AudioSystem::ForCurrentLoop().listenerPaused();
}

void AudioListener::setPause(bool paused) {
    AudioSystem::ForCurrentLoop().setListenerPaused(paused);
}

} // namespace engine
