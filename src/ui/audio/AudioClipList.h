#pragma once
// What sound effects and music tracks do alike with their source and clip list.
#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {
class AudioSource;
}

namespace ui::audio_clips {

using ClipList = std::vector<std::shared_ptr<engine::AudioClip>>;
using ClipSource = std::function<std::shared_ptr<engine::AudioClip>()>;

// A quiet source, not playing on wake, holding the first clip and the given settings.
void ApplyDefaults(engine::AudioSource& source, const ClipList& clips, float volume, float pitch, bool loop);
// Gives a source without a clip the first clip, asking the clip source for one when the list is empty.
void EnsureClip(engine::AudioSource* source, ClipList& clips, const ClipSource& clipSource);
// Swaps in one of the other clips, chosen uniformly; nothing when there is no other.
void SetOtherClip(engine::AudioSource& source, const ClipList& clips);

} // namespace ui::audio_clips
