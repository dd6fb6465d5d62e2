#pragma once
// The sound output under the audio sources. A backend plays voices: one clip each, with a final gain
// (source volume, mute, mixer groups and listener already multiplied in), a pitch and a loop flag.
// Every backend keeps the exact state of its voices, positions included, moved on by the audio
// system once per frame from the frame loop's clock; that state is the truth sources report
// (`time`, `isPlaying`), whether or not a device is really playing.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

enum class AudioBackendKind {
    Auto,     // the SDL mixer when a device opens, else null
    SdlMixer, // SDL_mixer on the system's audio device (falls back to null when none opens)
    Null,     // plays nothing, keeps the state
};

const char* AudioBackendKindName(AudioBackendKind kind);
// Parses "auto", "sdl" (or "sdl-mixer") and "null".
std::optional<AudioBackendKind> ParseAudioBackendKind(const std::string& name);

// The output's settings.
struct AudioConfiguration {
    int sampleRate = 44100;
    int speakerChannels = 2;
    int dspBufferSize = 1024;
    int numVirtualVoices = 32; // mixing channels opened at start; more are added when needed
    bool operator==(const AudioConfiguration&) const = default;
};

using AudioVoiceId = std::uint64_t;

struct AudioVoiceState {
    AudioVoiceId id = 0;
    std::shared_ptr<const AudioClip> clip;
    float gain = 1;
    float pitch = 1;
    bool loop = false;
    bool paused = false;
    double position = 0; // seconds into the clip
};

class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;

    virtual AudioBackendKind kind() const = 0;
    virtual AudioConfiguration configuration() const = 0;

    // Starts a voice `position` seconds into the clip. Returns its id (never 0).
    virtual AudioVoiceId Start(std::shared_ptr<const AudioClip> clip, double position, float gain,
                               float pitch, bool loop) = 0;
    virtual void Stop(AudioVoiceId id) = 0;
    virtual void SetPaused(AudioVoiceId id, bool paused) = 0;
    virtual void SetGain(AudioVoiceId id, float gain) = 0;
    virtual void SetPitch(AudioVoiceId id, float pitch) = 0;
    virtual void SetLoop(AudioVoiceId id, bool loop) = 0;
    virtual void Seek(AudioVoiceId id, double position) = 0;
    // Holds every voice where it is (the listener's pause) without touching their own pause flags.
    virtual void SetAllPaused(bool paused) = 0;
    virtual bool allPaused() const = 0;

    // Null once the voice has ended or was stopped.
    virtual const AudioVoiceState* Find(AudioVoiceId id) const = 0;
    // Live voices in start order.
    virtual std::vector<AudioVoiceState> voices() const = 0;

    // Moves every running voice on by `seconds` of real time (times its pitch); non-looping voices
    // that reach their clip's end are gone afterwards.
    virtual void Advance(double seconds) = 0;

    // Reopens the output with these settings, keeping the voices where they are. False when the
    // output could not be reopened (the voices go on silently).
    virtual bool Reset(const AudioConfiguration& configuration) = 0;
};

// The shared voice bookkeeping. Derived backends add output through the hooks.
class TrackingAudioBackend : public IAudioBackend {
public:
    AudioVoiceId Start(std::shared_ptr<const AudioClip> clip, double position, float gain, float pitch,
                       bool loop) override;
    void Stop(AudioVoiceId id) override;
    void SetPaused(AudioVoiceId id, bool paused) override;
    void SetGain(AudioVoiceId id, float gain) override;
    void SetPitch(AudioVoiceId id, float pitch) override;
    void SetLoop(AudioVoiceId id, bool loop) override;
    void Seek(AudioVoiceId id, double position) override;
    void SetAllPaused(bool paused) override;
    bool allPaused() const override { return allPaused_; }
    const AudioVoiceState* Find(AudioVoiceId id) const override;
    std::vector<AudioVoiceState> voices() const override;
    void Advance(double seconds) override;

protected:
    enum class VoiceChange { Started, Stopped, Ended, Paused, Gain, Pitch, Loop, Seek };
    // Called after the state changed (Stopped and Ended just before the voice is forgotten).
    virtual void OnVoiceChanged(const AudioVoiceState& voice, VoiceChange change) {
        (void)voice;
        (void)change;
    }
    virtual void OnAllPausedChanged(bool paused) { (void)paused; }
    // Called at the end of each Advance.
    virtual void OnAdvanced() {}
    const std::map<AudioVoiceId, AudioVoiceState>& liveVoices() const { return voices_; }

private:
    AudioVoiceState* FindMutable(AudioVoiceId id);
    std::map<AudioVoiceId, AudioVoiceState> voices_; // ids rise, so this is start order
    AudioVoiceId nextId_ = 1;
    bool allPaused_ = false;
};

// Plays nothing; what tests and headless runs use.
class NullAudioBackend final : public TrackingAudioBackend {
public:
    explicit NullAudioBackend(AudioConfiguration configuration = {}) : configuration_(configuration) {}
    AudioBackendKind kind() const override { return AudioBackendKind::Null; }
    AudioConfiguration configuration() const override { return configuration_; }
    bool Reset(const AudioConfiguration& configuration) override {
        configuration_ = configuration;
        return true;
    }

private:
    AudioConfiguration configuration_;
};

// Opens the asked kind. Auto and SdlMixer fall back to the null backend, with one info line, when no
// audio device can be opened (a build machine, a container).
std::unique_ptr<IAudioBackend> CreateAudioBackend(AudioBackendKind kind,
                                                  const AudioConfiguration& configuration = {});

} // namespace engine
