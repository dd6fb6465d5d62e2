/*
 * Opens SDL_mixer at run time and fills the function pointers through which the backend makes its
 * mixer calls.
 */
#include "engine/audio/MixerLibrary.h"

namespace engine {

bool MixerLibrary::Load(std::string& error) {
    library_ = SharedLibrary::Open({"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"}, error);
    if (!library_) return false;
    // The chain stops at the first symbol not found, which leaves the later pointers null, so the
    // pointers may be called only after Load has returned true. The message set below replaces any
    // reason left by the lookup.
    const bool complete = library_.Resolve(OpenAudioDevice, "Mix_OpenAudioDevice") &&
                          library_.Resolve(CloseAudio, "Mix_CloseAudio") &&
                          library_.Resolve(AllocateChannels, "Mix_AllocateChannels") &&
                          library_.Resolve(QuickLoad_RAW, "Mix_QuickLoad_RAW") &&
                          library_.Resolve(FreeChunk, "Mix_FreeChunk") &&
                          library_.Resolve(PlayChannel, "Mix_PlayChannel") &&
                          library_.Resolve(HaltChannel, "Mix_HaltChannel") && library_.Resolve(Volume, "Mix_Volume") &&
                          library_.Resolve(Pause, "Mix_Pause") && library_.Resolve(Resume, "Mix_Resume") &&
                          library_.Resolve(Playing, "Mix_Playing") && library_.Resolve(Paused, "Mix_Paused");
    if (!complete) error = "SDL_mixer lacks a call the game makes";
    return complete;
}

} // namespace engine
