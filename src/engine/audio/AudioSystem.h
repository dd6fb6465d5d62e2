#pragma once
// The audio of one frame loop: its output backend, the sources that play on it, the mixers with a
// snapshot transition running and the listener's volume and pause. It is made on first use for the
// running loop (with the default backend kind, null unless the app chose another) and hooks itself
// into the loop's pre-update stage, where each frame it moves mixer transitions on, advances the
// backend's voices by the frame's real time and refreshes every source's voice gains. It goes away
// with its loop.
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioMixer;
class AudioSource;
class FrameLoop;

class AudioSystem {
public:
    // Before the components' updates: a source's time read in Update already includes this frame.
    static constexpr int kUpdateOrder = 200;

    static AudioSystem& ForCurrentLoop(); // throws when no loop is running
    static AudioSystem& ForLoop(FrameLoop& loop);
    static AudioSystem* Find(const FrameLoop& loop);
    // Opens the output of `loop` now (what the app does at start), replacing an earlier one.
    static AudioSystem& Start(FrameLoop& loop, AudioBackendKind kind,
                              const AudioConfiguration& configuration = {});
    // The kind systems made on first use get.
    static void SetDefaultBackendKind(AudioBackendKind kind);
    static AudioBackendKind defaultBackendKind();

    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    IAudioBackend& backend() { return *backend_; }
    const IAudioBackend& backend() const { return *backend_; }
    // Swaps the output; the old one's voices end (their sources report them stopped).
    void SetBackend(std::unique_ptr<IAudioBackend> backend);

    // The listener: a volume over every source (0..1) and a pause that holds every voice.
    float listenerVolume() const { return listenerVolume_; }
    void setListenerVolume(float volume);
    bool listenerPaused() const { return backend_->allPaused(); }
    void setListenerPaused(bool paused) { backend_->SetAllPaused(paused); }

    void Register(AudioSource& source);
    void Unregister(AudioSource& source);
    // Keeps a mixer's running transition moving until it completes.
    void TrackMixer(std::shared_ptr<AudioMixer> mixer);
    void RefreshGains();

private:
    AudioSystem(FrameLoop& loop, std::unique_ptr<IAudioBackend> backend);
    void Update();

    FrameLoop& loop_;
    std::unique_ptr<IAudioBackend> backend_;
    std::vector<AudioSource*> sources_;
    std::vector<std::weak_ptr<AudioMixer>> mixers_;
    float listenerVolume_ = 1;
};

} // namespace engine
