#pragma once
// Voices on SDL_mixer channels. Each clip is converted once per pitch (resampled to the device
// rate at that speed, to signed 16-bit stereo) and cached, which is how pitch is heard: SDL_mixer has
// no pitch of its own. Pitches are heard in steps of 0.01; a pitch of 0 or less holds the voice.
// The state of every voice (position included) is kept by the tracking base from the frame clock;
// a channel is stopped when its voice ends there, and restarted when its voice seeks or changes pitch.
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SdlMixerAudioBackend final : public TrackingAudioBackend {
public:
    // Null, with the reason in `error`, when SDL's audio or the device cannot be opened.
    static std::unique_ptr<SdlMixerAudioBackend> Open(const AudioConfiguration& configuration,
                                                      std::string& error);
    ~SdlMixerAudioBackend() override;
    SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
    SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;

    AudioBackendKind kind() const override { return AudioBackendKind::SdlMixer; }
    AudioConfiguration configuration() const override;
    bool Reset(const AudioConfiguration& configuration) override;

    // The SDL audio driver in use ("pulseaudio", "alsa", "dummy", ...).
    std::string driverName() const;
    // Voices that currently hold a mixing channel that is playing.
    int playingChannelCount() const;

protected:
    void OnVoiceChanged(const AudioVoiceState& voice, VoiceChange change) override;
    void OnAllPausedChanged(bool paused) override;
    void OnAdvanced() override;

private:
    struct Impl;
    explicit SdlMixerAudioBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
