/*
 * Plays one main clip and any number of overlapping one-shots as backend voices. The source keeps
 * only voice ids, and since the backend drops voices that end, an id is looked up before it is
 * trusted to be playing. Awake ties the source to a frame loop and its audio system; before that,
 * and after OnDestroy, System() is null and the setters merely store values. Changes to volume,
 * pitch, mute or group reach live voices through SyncVoices.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "core/log/Log.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"

namespace engine {

// After a normal OnDestroy the loop pointer is null, so this does nothing and the source is not
// unregistered twice.
AudioSource::~AudioSource() {
    if (auto* sys = System()) {
        // Ended without OnDestroy (its object never finished waking): let go of the voices anyway.
        auto& b = sys->backend();
        b.Stop(main_);
        for (const auto& o : oneShots_)
            b.Stop(o.id);
        sys->Unregister(*this);
    }
}

AudioSystem* AudioSource::System() const {
    return frameLoop_ ? AudioSystem::Find(*frameLoop_) : nullptr;
}

// Id 0 means no voice, as backends never hand it out. A paused voice still counts as alive.
bool AudioSource::Alive(AudioVoiceId id) const {
    if (id == 0) return false;
    const auto* sys = System();
    return sys && sys->backend().Find(id) != nullptr;
}

void AudioSource::Awake() {
    FrameLoop& loop = gameObject().world().loop();
    frameLoop_ = &loop;
    AudioSystem::ForLoop(loop).Register(*this);
}

void AudioSource::OnEnable() {
    // Runs at each enable, not just the first, so switching the source off and on starts the clip
    // again.
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    // Must come before frameLoop_ is cleared, since Stop finds the backend through it.
    Stop();
    if (auto* sys = System()) sys->Unregister(*this);
    frameLoop_ = nullptr;
}

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again leaves it playing. A different one stops the main voice and
    // resets the start time, but one-shots play on.
    if (clip == clip_) return;
    if (auto* sys = System(); sys && main_) sys->backend().Stop(main_);
    main_ = 0;
    startTime_ = 0;
    clip_ = std::move(clip);
}

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    SyncVoices();
}

void AudioSource::setPitch(float pitch) {
    pitch_ = std::clamp(pitch, -3.0f, 3.0f);
    SyncVoices();
}

void AudioSource::setLoop(bool loop) {
    loop_ = loop;
    // Only the main voice can loop; one-shots are started with looping off.
    if (auto* sys = System(); sys && main_) sys->backend().SetLoop(main_, loop_);
}

void AudioSource::setMute(bool mute) {
    mute_ = mute;
    SyncVoices();
}

void AudioSource::setOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) {
    group_ = std::move(group);
    SyncVoices();
}

// Volume 0.5, a group gain of 0.1 and listener volume 0.5 give 0.025. Mute only zeroes the gain,
// so muted voices keep moving and end on time.
float AudioSource::EffectiveGain() const {
    if (mute_) return 0.0f;
    float gain = volume_;
    if (group_) gain *= group_->effectiveGain();
    if (const auto* sys = System()) gain *= sys->listenerVolume();
    return gain;
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        core::Log::WarningF("AudioSource on '{}': cannot play while disabled", gameObject().name());
        return;
    }
    auto* sys = System();
    if (!sys || !clip_) return;
    auto& b = sys->backend();
    // Asked before Stop, which would make the answer false every time.
    const bool wasRunning = Alive(main_);
    b.Stop(main_);
    // A live voice, even a paused one, restarts from 0. Otherwise a time stored by setTime is
    // used, and then cleared so that it serves one Play only.
    const double start = wasRunning ? 0.0 : startTime_;
    startTime_ = 0;
    // Play lifts the pause for the whole source, so held one-shots resume along with the new
    // voice.
    if (paused_) {
        paused_ = false;
        for (const auto& o : oneShots_)
            b.SetPaused(o.id, false);
    }
    main_ = b.Start(clip_, start, EffectiveGain(), pitch_, loop_);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) {
        core::Log::WarningF("AudioSource on '{}': PlayOneShot was given no clip", name());
        return;
    }
    if (!isActiveAndEnabled()) {
        core::Log::WarningF("AudioSource on '{}': cannot play while disabled", gameObject().name());
        return;
    }
    auto* sys = System();
    if (!sys) return;
    // A negative scale becomes 0, but there is no upper limit. The scale is kept beside the id
    // because SyncVoices needs it to work out the gain again.
    const float scale = std::max(volumeScale, 0.0f);
    auto& b = sys->backend();
    const AudioVoiceId id = b.Start(std::move(clip), 0.0, EffectiveGain() * scale, pitch_, false);
    if (paused_) b.SetPaused(id, true); // held with the rest until UnPause
    oneShots_.push_back({id, scale});
}

void AudioSource::Pause() {
    // Set even with nothing playing, so that one-shots started later are held as well.
    paused_ = true;
    if (auto* sys = System()) {
        sys->backend().SetPaused(main_, true);
        for (const auto& o : oneShots_)
            sys->backend().SetPaused(o.id, true);
    }
}

void AudioSource::UnPause() {
    paused_ = false;
    if (auto* sys = System()) {
        sys->backend().SetPaused(main_, false);
        for (const auto& o : oneShots_)
            sys->backend().SetPaused(o.id, false);
    }
}

// Also lifts the pause and forgets a stored start time, so the next Play begins at 0.
void AudioSource::Stop() {
    if (auto* sys = System()) {
        sys->backend().Stop(main_);
        for (const auto& o : oneShots_)
            sys->backend().Stop(o.id);
    }
    main_ = 0;
    oneShots_.clear();
    paused_ = false;
    startTime_ = 0;
}

// The source's own pause makes this false, but the listener's pause is not looked at. A single
// live one-shot is enough for true.
bool AudioSource::isPlaying() const {
    if (paused_) return false;
    if (Alive(main_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(), [this](const OneShot& o) { return Alive(o.id); });
}

float AudioSource::time() const {
    if (const auto* sys = System(); sys && main_) {
        if (const auto* v = sys->backend().Find(main_)) return static_cast<float>(v->position);
        // The main voice has ended but its id has not been cleared yet.
        return 0.0f;
    }
    return static_cast<float>(startTime_);
}

void AudioSource::setTime(float seconds) {
    // Without a clip the length is 0, so any time becomes 0.
    const double length = clip_ ? clip_->length() : 0.0;
    const double t = std::clamp(static_cast<double>(seconds), 0.0, length);
    if (Alive(main_))
        System()->backend().Seek(main_, t);
    else
        startTime_ = t;
}

void AudioSource::SyncVoices() {
    auto* sys = System();
    if (!sys) return;
    auto& b = sys->backend();
    if (main_ && !b.Find(main_)) {
        main_ = 0;
        startTime_ = 0;
    }
    // Ended one-shots are removed here, which keeps the list from growing and spares the loop
    // below from dead ids.
    std::erase_if(oneShots_, [&](const OneShot& o) { return !b.Find(o.id); });
    const float gain = EffectiveGain();
    if (main_) {
        b.SetGain(main_, gain);
        b.SetPitch(main_, pitch_);
    }
    for (const auto& o : oneShots_) {
        // With a gain of 0.5, a one-shot of scale 0.4 plays at 0.2. The scale is applied to the
        // fresh gain each time, so it never builds up.
        b.SetGain(o.id, gain * o.scale);
        b.SetPitch(o.id, pitch_);
    }
}

} // namespace engine
