#pragma once
// A sound held in memory: interleaved float samples with their channel count and rate. Clips are
// immutable once made (backends cache converted copies by id) and shared: hold them by shared_ptr.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip {
    struct PassKey {
        explicit PassKey() = default;
    };

public:
    AudioClip(PassKey, std::string name, std::vector<float> samples, int channels, int frequency);
    AudioClip(PassKey, std::string name, int silentFrames, int channels, int frequency);

    // From the bytes of a WAV file. A malformed file is refused: null, with an error line naming the
    // clip and the reason.
    static std::shared_ptr<AudioClip> FromWav(std::span<const std::uint8_t> bytes, std::string name);
    static std::shared_ptr<AudioClip> FromWav(std::string_view bytes, std::string name);
    // From interleaved samples in -1..1 (a sound made in code). Null, with an error line, for a
    // channel count or rate of zero or less.
    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples, int channels,
                                             int frequency);
    // `frames` of silence that hold no samples: what plays where nothing is heard (the silent output),
    // so voices keep their exact times and ends without a sound being made. Null as Create refuses.
    static std::shared_ptr<AudioClip> Silent(std::string name, int frames, int channels, int frequency);

    const std::string& name() const { return name_; }
    // Seconds.
    float length() const { return frequency_ > 0 ? static_cast<float>(frames_) / frequency_ : 0.0f; }
    // Frames (one sample per channel each), as the platform counts "samples" of a clip.
    int samples() const { return frames_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Interleaved samples; empty for a silent clip.
    std::span<const float> data() const { return samples_; }
    // Copies interleaved samples from frame `offsetSamples` on; false when the offset is out of range.
    bool GetData(std::span<float> out, int offsetSamples) const;
    // Unique for the process's life.
    std::uint64_t id() const { return id_; }

private:
    std::string name_;
    std::vector<float> samples_;
    int channels_;
    int frequency_;
    int frames_;
    std::uint64_t id_;
};

} // namespace engine
