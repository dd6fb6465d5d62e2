/*
 * Builds clips from WAV bytes, from samples made in code or as plain silence, and copies samples
 * out of them. The factories check their input and return null on failure, while the constructors
 * assume good values and give each clip a fresh id. A silent clip has a frame count but no
 * samples, so its length is real while its data is empty.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>

#include "core/log/Log.h"
#include "engine/audio/Wav.h"

namespace engine {
namespace {
// Atomic, so clips made on different threads still get different ids. Counting starts at 1.
std::atomic<std::uint64_t> g_nextClipId{1};
}

// `channels` must be above zero, as the frame count is divided by it. The count reads the member
// `samples_`, which is declared before `frames_` and so is already filled; the parameter has been
// moved from by then.
AudioClip::AudioClip(PassKey, std::string name, std::vector<float> samples, int channels, int frequency)
    : name_(std::move(name)), samples_(std::move(samples)), channels_(channels), frequency_(frequency),
      frames_(static_cast<int>(samples_.size() / static_cast<std::size_t>(channels))), id_(g_nextClipId++) {
    // Drops a trailing partial frame: 7 stereo samples make 3 frames, and 6 samples are kept.
    samples_.resize(static_cast<std::size_t>(frames_) * static_cast<std::size_t>(channels_));
}

// A negative frame count becomes 0, giving a clip of no length.
AudioClip::AudioClip(PassKey, std::string name, int silentFrames, int channels, int frequency)
    : name_(std::move(name)), channels_(channels), frequency_(frequency), frames_(std::max(0, silentFrames)),
      id_(g_nextClipId++) {}

std::shared_ptr<AudioClip> AudioClip::FromWav(std::span<const std::uint8_t> bytes, std::string name) {
    WavData wav;
    std::string error;
    if (!Wav::Decode(bytes, wav, error)) {
        core::Log::ErrorF("AudioClip '{}': cannot read WAV data: {}", name, error);
        return nullptr;
    }
    // PassKey is private to the class, so make_shared can reach the public constructor but outside
    // code has to use the factories.
    return std::make_shared<AudioClip>(PassKey{}, std::move(name), std::move(wav.samples), wav.channels,
                                       wav.frequency);
}

std::shared_ptr<AudioClip> AudioClip::FromWav(std::string_view bytes, std::string name) {
    return FromWav(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
        std::move(name));
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int channels,
                                             int frequency) {
    if (channels <= 0 || frequency <= 0) {
        core::Log::ErrorF("AudioClip '{}': {} channels at {} Hz is not a sound", name, channels, frequency);
        return nullptr;
    }
    return std::make_shared<AudioClip>(PassKey{}, std::move(name), std::move(samples), channels, frequency);
}

std::shared_ptr<AudioClip> AudioClip::Silent(std::string name, int frames, int channels, int frequency) {
    if (channels <= 0 || frequency <= 0) {
        core::Log::ErrorF("AudioClip '{}': {} channels at {} Hz is not a sound", name, channels, frequency);
        return nullptr;
    }
    return std::make_shared<AudioClip>(PassKey{}, std::move(name), frames, channels, frequency);
}

bool AudioClip::GetData(std::span<float> out, int offsetSamples) const {
    // An offset equal to the frame count is allowed and fills `out` with zeros.
    if (offsetSamples < 0 || offsetSamples > frames_) return false;
    const std::size_t start = static_cast<std::size_t>(offsetSamples) * static_cast<std::size_t>(channels_);
    // For 100 stereo frames read from frame 98 into 10 floats, start is 196 and only 4 samples
    // remain, so 4 are copied and 6 set to zero. A silent clip copies none.
    const std::size_t n = start < samples_.size() ? std::min(out.size(), samples_.size() - start) : 0;
    std::copy_n(samples_.begin() + static_cast<std::ptrdiff_t>(start), n, out.begin());
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(n), out.end(), 0.0f);
    return true;
}

} // namespace engine
