#pragma once
// Plays clips on its object. One main voice (Play, with loop, time and seeking) and any number of
// one-shot voices on top (PlayOneShot), all following the source's volume, pitch, mute and mixer
// group. The voices run on the loop's audio backend, which keeps their exact state.
//
//   Play       starts the clip from the beginning (from `time` when it was set while stopped);
//              nothing without a clip; refused with a warning while the source is disabled.
//   Pause      holds every voice where it is; UnPause resumes them; Play after Pause restarts.
//   Stop       ends every voice; time goes back to 0.
//   isPlaying  a voice is sounding (one-shots count) and the source is not paused.
//   time       seconds into the main voice's clip (0 once it has ended or stopped).
// Disabling the component or its object stops it; with playOnAwake it plays when enabled.
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioMixerGroup;
class AudioSystem;
class FrameLoop;

class AudioSource : public Component {
public:
    AudioSource() = default;
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // A different clip stops the main voice.
    void setClip(std::shared_ptr<AudioClip> clip);

    float volume() const { return volume_; }
    void setVolume(float volume); // kept within 0..1
    float pitch() const { return pitch_; }
    void setPitch(float pitch); // kept within -3..3; 0 or less holds the voices still
    bool loop() const { return loop_; }
    void setLoop(bool loop);
    bool mute() const { return mute_; }
    void setMute(bool mute);
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool value) { playOnAwake_ = value; }
    const std::shared_ptr<AudioMixerGroup>& outputAudioMixerGroup() const { return group_; }
    void setOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group);

    void Play();
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
    void Pause();
    void UnPause();
    void Stop();

    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    float time() const;
    void setTime(float seconds);

    // The gain a voice of this source gets now (volume, mute, groups, listener).
    float EffectiveGain() const;
    // Drops ended voices and pushes the present gains and pitch (the audio system, once per frame).
    void SyncVoices();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct OneShot {
        AudioVoiceId id;
        float scale;
    };
    AudioSystem* System() const; // null once the loop has gone
    bool Alive(AudioVoiceId id) const;

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = true;
    std::shared_ptr<AudioMixerGroup> group_;

    AudioVoiceId main_ = 0;
    std::vector<OneShot> oneShots_;
    bool paused_ = false;
    double startTime_ = 0;                 // where the next Play starts
    const FrameLoop* frameLoop_ = nullptr; // set when the source wakes
};

} // namespace engine
