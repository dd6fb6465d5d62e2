#pragma once
// RIFF/WAVE in memory: reading the PCM and float forms a sound tool writes (8, 16, 24 and 32-bit
// integers, 32 and 64-bit floats, plain or "extensible" headers) and writing 16-bit PCM, so the game
// can ship sounds it synthesizes as ordinary clips.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct WavData {
    int channels = 0;
    int frequency = 0;
    // Interleaved samples in -1..1, frames * channels of them.
    std::vector<float> samples;
    int frames() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
};

class Wav {
public:
    // Fills `out` and returns true, or returns false with a one-line reason in `error`.
    static bool Decode(std::span<const std::uint8_t> bytes, WavData& out, std::string& error);

    // 16-bit PCM. `samples` are interleaved for `channels` channels; values outside -1..1 are clipped.
    static std::vector<std::uint8_t> Encode(std::span<const float> samples, int rate, int channels = 1);
};

} // namespace engine
