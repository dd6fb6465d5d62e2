/*
 * Converts between WAV bytes and interleaved float samples. Decode walks the RIFF chunks until it
 * reaches the data, checks the format it found, and only then converts samples, so ReadSample can
 * rely on a supported format and size. Encode writes a 44-byte header followed by 16-bit PCM.
 * Numbers are put together byte by byte in little-endian order, so the host's byte order and the
 * alignment of the input don't matter.
 */
#include "engine/audio/Wav.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <fmt/format.h>

namespace engine {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr int kMaxChannels = 8;
constexpr int kMaxRate = 384000;

std::uint16_t ReadU16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::uint32_t ReadU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
bool TagIs(const std::uint8_t* p, const char* tag) {
    return std::memcmp(p, tag, 4) == 0;
}

// The caller must have checked the format and that bits / 8 bytes are readable at p. Any float
// size other than 32 is read as 64 bits, and any PCM size other than 8, 16 or 24 as 32 bits.
float ReadSample(const std::uint8_t* p, std::uint16_t format, int bits) {
    if (format == kFormatFloat) {
        if (bits == 32) {
            std::uint32_t raw = ReadU32(p);
            float f;
            std::memcpy(&f, &raw, sizeof f);
            // NaN and infinity become silence, so they can't spread into later mixing. Finite
            // values beyond -1..1 are kept.
            return std::isfinite(f) ? f : 0.0f;
        }
        std::uint64_t raw =
            static_cast<std::uint64_t>(ReadU32(p)) | (static_cast<std::uint64_t>(ReadU32(p + 4)) << 32);
        double d;
        std::memcpy(&d, &raw, sizeof d);
        return std::isfinite(d) ? static_cast<float>(d) : 0.0f;
    }
    switch (bits) {
    case 8:
        return (static_cast<int>(p[0]) - 128) / 128.0f; // 8-bit PCM is unsigned
    case 16:
        // Dividing by 32768 maps -32768 to exactly -1, while the largest value, 32767, stays just
        // below 1.
        return static_cast<std::int16_t>(ReadU16(p)) / 32768.0f;
    case 24: {
        std::int32_t v = static_cast<std::int32_t>(p[0] | (p[1] << 8) | (p[2] << 16));
        // Extends the sign from 24 to 32 bits: 0xFFFFFF is 16777215, and subtracting 16777216
        // gives -1.
        if (v & 0x800000) v -= 0x1000000;
        return static_cast<float>(v / 8388608.0);
    }
    default:
        return static_cast<float>(static_cast<std::int32_t>(ReadU32(p)) / 2147483648.0);
    }
}

void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

} // namespace

bool Wav::Decode(std::span<const std::uint8_t> bytes, WavData& out, std::string& error) {
    // Cleared first, so a failed decode leaves no samples from an earlier call.
    out = WavData{};
    if (bytes.size() < 12) {
        error = fmt::format("too short for a WAV header ({} bytes)", bytes.size());
        return false;
    }
    const std::uint8_t* base = bytes.data();
    if (!TagIs(base, "RIFF")) {
        error = "not a RIFF file (no \"RIFF\" tag)";
        return false;
    }
    if (!TagIs(base + 8, "WAVE")) {
        error = "RIFF file is not WAVE (no \"WAVE\" tag)";
        return false;
    }

    bool haveFormat = false;
    std::uint16_t format = 0;
    int channels = 0, rate = 0, bits = 0, blockAlign = 0;
    const std::uint8_t* data = nullptr;
    std::size_t dataSize = 0;

    std::size_t pos = 12;
    // A whole 8-byte chunk header must remain, which also keeps the subtraction for the available
    // bytes from wrapping.
    while (pos + 8 <= bytes.size()) {
        const std::uint8_t* chunk = base + pos;
        const std::size_t declared = ReadU32(chunk + 4);
        const std::size_t available = bytes.size() - pos - 8;
        if (TagIs(chunk, "fmt ")) {
            // The declared size and the bytes really present are both checked, since a cut-off
            // file can declare more than it holds.
            if (declared < 16 || available < 16) {
                error = "format chunk is too short";
                return false;
            }
            format = ReadU16(chunk + 8);
            channels = ReadU16(chunk + 10);
            rate = static_cast<int>(ReadU32(chunk + 12));
            blockAlign = ReadU16(chunk + 20);
            bits = ReadU16(chunk + 22);
            if (format == kFormatExtensible) {
                if (declared < 40 || available < 40) {
                    error = "extensible format chunk is too short";
                    return false;
                }
                format = ReadU16(chunk + 8 + 24); // the sub-format GUID starts with the plain tag
            }
            haveFormat = true;
        } else if (TagIs(chunk, "data")) {
            if (!haveFormat) {
                error = "data chunk comes before the format chunk";
                return false;
            }
            data = chunk + 8;
            // Streaming writers leave the size at its maximum; take what is there.
            dataSize = std::min(declared, available);
            // The walk ends at the first data chunk; anything after it is not read.
            break;
        }
        // A chunk said to run past the end leaves nowhere to continue, so the walk stops and the
        // checks below report what was not found.
        if (declared > available) break;
        // A chunk with 5 bytes of content moves on by 14: 8 for its header, 5 for the content and
        // 1 for padding.
        pos += 8 + declared + (declared & 1); // chunks are padded to even sizes
    }

    if (!haveFormat) {
        error = "no format chunk";
        return false;
    }
    if (format != kFormatPcm && format != kFormatFloat) {
        error = fmt::format("unsupported sample format {} (only PCM and float)", format);
        return false;
    }
    const bool bitsOk = format == kFormatPcm ? (bits == 8 || bits == 16 || bits == 24 || bits == 32)
                                             : (bits == 32 || bits == 64);
    if (!bitsOk) {
        error = fmt::format("unsupported sample size of {} bits", bits);
        return false;
    }
    if (channels < 1 || channels > kMaxChannels) {
        error = fmt::format("unsupported channel count {}", channels);
        return false;
    }
    if (rate < 1 || rate > kMaxRate) {
        error = fmt::format("unsupported sample rate {}", rate);
        return false;
    }
    const int bytesPerSample = bits / 8;
    // 16-bit stereo must have a block size of 4. Since size and channel count are known to be
    // positive here, this also rules out a zero divisor when the frames are counted.
    if (blockAlign != bytesPerSample * channels) {
        error =
            fmt::format("block size {} does not match {} channels of {} bits", blockAlign, channels, bits);
        return false;
    }
    if (!data) {
        error = "no data chunk";
        return false;
    }

    // An incomplete last frame is dropped: 10 data bytes with blocks of 4 give 2 frames. An empty
    // data chunk decodes successfully to no samples.
    const std::size_t frames = dataSize / static_cast<std::size_t>(blockAlign);
    out.channels = channels;
    out.frequency = rate;
    out.samples.resize(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < out.samples.size(); ++i)
        out.samples[i] = ReadSample(data + i * static_cast<std::size_t>(bytesPerSample), format, bits);
    return true;
}

std::vector<std::uint8_t> Wav::Encode(std::span<const float> samples, int rate, int channels) {
    // Keeps the division below from being by zero. Samples that don't fill a last frame are left
    // out: 7 samples in stereo make 3 frames, or 12 data bytes.
    channels = std::max(channels, 1);
    const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
    const std::uint32_t dataBytes =
        static_cast<std::uint32_t>(frames * static_cast<std::size_t>(channels) * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, so it is 44 - 8 = 36 more than the
    // data: 48 for 12 data bytes.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, kFormatPcm);
    PutU16(out, static_cast<std::uint16_t>(channels));
    PutU32(out, static_cast<std::uint32_t>(rate));
    // Bytes per second, at two bytes a sample: 48000 Hz stereo gives 192000.
    PutU32(out, static_cast<std::uint32_t>(rate * channels * 2));
    PutU16(out, static_cast<std::uint16_t>(channels * 2));
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (std::size_t i = 0; i < frames * static_cast<std::size_t>(channels); ++i) {
        // Tested before clamping because std::clamp would let NaN through to the rounding.
        const float s = std::isfinite(samples[i]) ? std::clamp(samples[i], -1.0f, 1.0f) : 0.0f;
        // Scaled by 32767 so that 1.0 fits in 16 bits. Decode divides by 32768, so full scale
        // comes back as about 0.99997.
        const auto v = static_cast<std::int16_t>(std::lround(s * 32767.0f));
        PutU16(out, static_cast<std::uint16_t>(v));
    }
    return out;
}

} // namespace engine
