/*
 * Chooses an output backend and keeps the voice state that backends share. Voices sit in one map
 * keyed by rising ids: Start adds an entry, the setters change it and then call a hook, and a
 * derived backend uses the hooks to make the change audible. Positions move only through Advance
 * and Seek, never from device feedback, and a voice leaves the map through Stop or when Advance
 * finds it has run out.
 */
#include "engine/audio/AudioBackend.h"

#include <algorithm>
#include <cmath>

#include "core/log/Log.h"
#include "engine/audio/SdlMixerAudioBackend.h"

namespace engine {

const char* AudioBackendKindName(AudioBackendKind kind) {
    switch (kind) {
    case AudioBackendKind::Auto:
        return "auto";
    case AudioBackendKind::SdlMixer:
        return "sdl";
    case AudioBackendKind::Null:
        return "null";
    }
    return "?";
}

// The match is exact and case-sensitive, so "SDL" gives nullopt. The caller can thus tell a bad
// name from a request for Auto.
std::optional<AudioBackendKind> ParseAudioBackendKind(const std::string& name) {
    if (name == "auto") return AudioBackendKind::Auto;
    if (name == "sdl" || name == "sdl-mixer") return AudioBackendKind::SdlMixer;
    if (name == "null") return AudioBackendKind::Null;
    return std::nullopt;
}

std::unique_ptr<IAudioBackend> CreateAudioBackend(AudioBackendKind kind,
                                                  const AudioConfiguration& configuration) {
    if (kind == AudioBackendKind::Null) return std::make_unique<NullAudioBackend>(configuration);
    std::string error;
    // Auto takes the same path as SdlMixer. A failed Open gives a null pointer, and its reason
    // goes into the log line below.
    if (auto sdl = SdlMixerAudioBackend::Open(configuration, error)) return sdl;
    core::Log::InfoF("Audio: no audio device ({}); playing silently", error);
    return std::make_unique<NullAudioBackend>(configuration);
}

AudioVoiceId TrackingAudioBackend::Start(std::shared_ptr<const AudioClip> clip, double position, float gain,
                                         float pitch, bool loop) {
    const AudioVoiceId id = nextId_++;
    AudioVoiceState voice;
    voice.id = id;
    // Read before the move on the next line, after which `clip` is empty.
    const double length = clip ? clip->length() : 0.0;
    voice.clip = std::move(clip);
    voice.gain = gain;
    voice.pitch = pitch;
    voice.loop = loop;
    // With no clip the length is 0, so the position becomes 0 and the next Advance that moves time
    // ends the voice.
    voice.position = std::clamp(position, 0.0, length);
    auto& stored = voices_.emplace(id, std::move(voice)).first->second;
    OnVoiceChanged(stored, VoiceChange::Started);
    return id;
}

AudioVoiceState* TrackingAudioBackend::FindMutable(AudioVoiceId id) {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}

const AudioVoiceState* TrackingAudioBackend::Find(AudioVoiceId id) const {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}

void TrackingAudioBackend::Stop(AudioVoiceId id) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    // The hook gets a reference into the map, so it must run before the erase that would leave it
    // dangling.
    OnVoiceChanged(it->second, VoiceChange::Stopped);
    voices_.erase(it);
}

void TrackingAudioBackend::SetPaused(AudioVoiceId id, bool paused) {
    // An unknown id or an unchanged value does nothing, so callers may send the same state again
    // without the hook firing. The gain, pitch and loop setters keep the same rule.
    if (auto* v = FindMutable(id); v && v->paused != paused) {
        v->paused = paused;
        OnVoiceChanged(*v, VoiceChange::Paused);
    }
}

void TrackingAudioBackend::SetGain(AudioVoiceId id, float gain) {
    if (auto* v = FindMutable(id); v && v->gain != gain) {
        v->gain = gain;
        OnVoiceChanged(*v, VoiceChange::Gain);
    }
}

void TrackingAudioBackend::SetPitch(AudioVoiceId id, float pitch) {
    if (auto* v = FindMutable(id); v && v->pitch != pitch) {
        v->pitch = pitch;
        OnVoiceChanged(*v, VoiceChange::Pitch);
    }
}

void TrackingAudioBackend::SetLoop(AudioVoiceId id, bool loop) {
    if (auto* v = FindMutable(id); v && v->loop != loop) {
        v->loop = loop;
        OnVoiceChanged(*v, VoiceChange::Loop);
    }
}

void TrackingAudioBackend::Seek(AudioVoiceId id, double position) {
    if (auto* v = FindMutable(id)) {
        v->position = std::clamp(position, 0.0, v->clip ? static_cast<double>(v->clip->length()) : 0.0);
        // Unlike the setters above, this reports even when the position is unchanged.
        OnVoiceChanged(*v, VoiceChange::Seek);
    }
}

void TrackingAudioBackend::SetAllPaused(bool paused) {
    if (allPaused_ == paused) return;
    allPaused_ = paused;
    OnAllPausedChanged(paused);
}

std::vector<AudioVoiceState> TrackingAudioBackend::voices() const {
    std::vector<AudioVoiceState> out;
    out.reserve(voices_.size());
    for (const auto& [id, v] : voices_)
        out.push_back(v);
    return out;
}

void TrackingAudioBackend::Advance(double seconds) {
    if (!allPaused_ && seconds > 0) {
        for (auto it = voices_.begin(); it != voices_.end();) {
            AudioVoiceState& v = it->second;
            const double length = v.clip ? v.clip->length() : 0.0;
            // A step of 0.1 s at pitch 2 moves the position by 0.2 s. A paused voice stays where
            // it is.
            if (!v.paused && v.pitch > 0) v.position += seconds * v.pitch;
            // A clip of no length ends at once, looping or not.
            if (length <= 0 || (!v.loop && v.position >= length)) {
                OnVoiceChanged(v, VoiceChange::Ended);
                // erase returns the next entry, so this branch must skip the increment below.
                it = voices_.erase(it);
                continue;
            }
            // The overshoot is kept so that loops stay in time: in a 2 s clip, 2.2 becomes 0.2.
            // fmod also copes with a step longer than the whole clip, 6.5 becoming 0.5.
            if (v.position >= length) v.position = std::fmod(v.position, length);
            ++it;
        }
    }
    // Runs on each call, even while everything is held or no time has passed.
    OnAdvanced();
}

} // namespace engine
