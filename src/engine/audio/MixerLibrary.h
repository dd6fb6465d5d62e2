#pragma once
// SDL_mixer's calls the mixing backend makes, looked up when a real audio device is first opened: a
// run with silent audio (every headless run and test) never loads SDL_mixer and its codec libraries.
#include <string>

#include <SDL_mixer.h>

#include "engine/app/SharedLibrary.h"

namespace engine {

struct MixerLibrary {
    // False, with the reason in `error`, when SDL_mixer is not installed or lacks a call.
    bool Load(std::string& error);

    decltype(&Mix_OpenAudioDevice) OpenAudioDevice = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_QuickLoad_RAW) QuickLoad_RAW = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_Pause) Pause = nullptr;
    decltype(&Mix_Resume) Resume = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
    decltype(&Mix_Paused) Paused = nullptr;

private:
    SharedLibrary library_;
};

} // namespace engine
