#pragma once
// The running loop's audio output settings. Reset reopens the output with the given settings
// (after a full-screen ad or another app took the device); voices carry on where they were.
#include "engine/audio/AudioBackend.h"

namespace engine {

struct AudioSettings {
    static AudioConfiguration GetConfiguration();
    // False when the output could not be reopened (sounds then go on silently).
    static bool Reset(const AudioConfiguration& configuration);
    static AudioBackendKind backendKind();
};

} // namespace engine
