/*
 * Shared steps for setting up a source and choosing its clip. ApplyDefaults sets the starting
 * state, EnsureClip fills in a missing clip just before a play, and SetOtherClip changes to a
 * different one.
 */
#include "ui/audio/AudioClipList.h"

#include "engine/audio/AudioSource.h"
#include "engine/random/Random.h"

namespace ui::audio_clips {

void ApplyDefaults(engine::AudioSource& source, const ClipList& clips, float volume, float pitch, bool loop) {
    source.setPlayOnAwake(false);
    source.setClip(clips.empty() ? nullptr : clips.front());
    source.setVolume(volume);
    source.setPitch(pitch);
    source.setLoop(loop);
    source.setMute(false);
}

void EnsureClip(engine::AudioSource* source, ClipList& clips, const ClipSource& clipSource) {
    if (!source || source->clip()) return;
    if (clips.empty() && clipSource) {
        // The made clip is kept in the list, so the clip source is not asked again; a null result
        // is not kept, and the next call asks anew.
        if (auto clip = clipSource()) clips.push_back(std::move(clip));
    }
    if (!clips.empty()) source->setClip(clips.front());
}

void SetOtherClip(engine::AudioSource& source, const ClipList& clips) {
    ClipList others;
    // With clips A, B, C and B on the source, the choice is between A and C. A clip listed twice
    // counts twice.
    for (const auto& clip : clips)
        if (clip != source.clip()) others.push_back(clip);
    if (others.empty()) return;
    source.setClip(
        others[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(others.size())))]);
}

} // namespace ui::audio_clips
