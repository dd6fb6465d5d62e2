// Clips from WAV bytes: the sample forms a sound tool writes, the game's own encoder, and the
// malformed files that must be refused with a clear error instead of playing noise.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AudioTestFixture.h"
#include "core/log/Log.h"
#include "engine/audio/Wav.h"

using engine::AudioClip;
using engine::Wav;

namespace {

using Bytes = std::vector<std::uint8_t>;

// These helpers append to a byte vector and build on each other. U16, U32 and Tag write the
// primitives, Format fills a format chunk's body, Chunk wraps a body with its tag and size, and
// Riff joins chunks into a file. Numbers go in low byte first, as RIFF wants, so U16 turns 0x0102
// into 02 01. Bits of `v` above the sixteenth are dropped.
void U16(Bytes& b, unsigned v) {
    b.push_back(static_cast<std::uint8_t>(v & 0xFF));
    b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
void U32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}
// `t` must point to at least four characters, as exactly four are copied without the terminator.
// That is why the format tag is spelled "fmt " with its trailing space.
void Tag(Bytes& b, const char* t) {
    b.insert(b.end(), t, t + 4);
}
// The size field counts the body alone, while an odd body gets one more zero byte so that the next
// chunk starts at an even offset. A 3-byte body therefore takes 4 + 4 + 3 + 1 = 12 bytes under a
// stated size of 3.
void Chunk(Bytes& b, const char* tag, const Bytes& body) {
    Tag(b, tag);
    U32(b, static_cast<std::uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    if (body.size() & 1) b.push_back(0);
}
// Builds the 16-byte basic form. Byte rate and block size are worked out from the other arguments,
// so they agree with them: 2 channels at 8000 Hz and 16 bits give 32000 and 4. A test that needs a
// wrong value patches the bytes afterwards.
Bytes Format(unsigned format, unsigned channels, std::uint32_t rate, unsigned bits) {
    Bytes f;
    U16(f, format);
    U16(f, channels);
    U32(f, rate);
    U32(f, rate * channels * bits / 8);
    U16(f, channels * bits / 8);
    U16(f, bits);
    return f;
}
// The outer size covers the WAVE tag and the chunks but not the 8 bytes of tag and size before
// them. Chunks are written in the order given, which lets a test put the data ahead of the format.
Bytes Riff(const std::vector<std::pair<const char*, Bytes>>& chunks) {
    Bytes body;
    Tag(body, "WAVE");
    for (const auto& [tag, data] : chunks)
        Chunk(body, tag, data);
    Bytes out;
    Tag(out, "RIFF");
    U32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// Adds nothing to the fixture; it gives these tests a suite name of their own and the Clip()
// helper for the id check at the end.
class AudioClipTest : public audiotest::AudioTest {};

// The 8000 interleaved values are 4000 frames of two channels, and 4000 / 16000 Hz is 0.25 s. The
// two channels hold different values, so swapped channels would show.
TEST_F(AudioClipTest, EncodedSamplesComeBackAsAClipWithTheirLengthChannelsAndRate) {
    std::vector<float> samples;
    for (int i = 0; i < 8000; ++i)
        samples.push_back(i % 2 ? 0.5f : -0.25f);
    const auto bytes = Wav::Encode(samples, 16000, 2);
    // The header is 12 bytes of RIFF and WAVE, 8 + 16 for the format chunk and 8 for the data
    // chunk's tag and size. Each sample then takes two bytes.
    EXPECT_EQ(bytes.size(), 44u + 8000u * 2u);

    auto clip = AudioClip::FromWav(bytes, "Synth");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "Synth");
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 16000);
    EXPECT_EQ(clip->samples(), 4000);
    EXPECT_FLOAT_EQ(clip->length(), 0.25f);
    EXPECT_NEAR(clip->data()[0], -0.25f, 1e-4f);
    EXPECT_NEAR(clip->data()[1], 0.5f, 1e-4f);

    // The offset counts frames, not floats. Four floats are two stereo frames, so reading at 3999
    // gets the last frame and then one beyond the end. The 9.0 fill shows that the silence is
    // really written. An offset past the clip's 4000 frames is refused.
    std::vector<float> tail(4, 9.0f);
    ASSERT_TRUE(clip->GetData(tail, 3999));
    EXPECT_NEAR(tail[1], 0.5f, 1e-4f);
    EXPECT_EQ(tail[2], 0.0f) << "past the end reads silence";
    EXPECT_FALSE(clip->GetData(tail, 4001));

    // Values beyond full scale must be held at the limit; wrapping round would flip their sign.
    // The tolerance leaves room for a 16-bit step, about 3e-5, since the largest positive sample
    // is 32767 / 32768.
    const auto loud = Wav::Encode(std::vector<float>{2.0f, -2.0f}, 8000);
    auto clipped = AudioClip::FromWav(loud, "Loud");
    ASSERT_TRUE(clipped);
    EXPECT_NEAR(clipped->data()[0], 1.0f, 1e-4f);
    EXPECT_NEAR(clipped->data()[1], -1.0f, 1e-4f);
}

TEST_F(AudioClipTest, ReadsTheCommonSampleForms) {
    // Copies the float's bytes in the machine's own order, which is the file's order on a
    // little-endian host.
    auto float32 = [](float v) {
        Bytes b(4);
        std::memcpy(b.data(), &v, 4);
        return b;
    };
    struct Case {
        const char* what;
        Bytes format;
        Bytes data;
        std::vector<float> expected;
    };
    // The extensible form carries its real sample format in the sub-format field after the basic
    // 16 bytes. The stated extension size of 22 is what follows it: 2 + 4 + 2 + 14.
    Bytes extensible = Format(0xFFFE, 1, 8000, 16);
    U16(extensible, 22);                          // extension size
    U16(extensible, 16);                          // valid bits
    U32(extensible, 4);                           // channel mask
    U16(extensible, 1);                           // sub-format: PCM...
    extensible.resize(extensible.size() + 14, 0); // ...and the rest of its GUID
    // Each integer form is divided by its own half range. 8-bit samples are unsigned around 128,
    // so 255 gives (255 - 128) / 128. The 24-bit bytes 00 00 C0 are -4194304, and over 8388608
    // that is -0.5.
    const std::vector<Case> cases = {
        {"8-bit unsigned", Format(1, 1, 8000, 8), {0, 128, 255}, {-1.0f, 0.0f, 127.0f / 128}},
        {"16-bit", Format(1, 1, 8000, 16), {0x00, 0x80, 0xFF, 0x7F}, {-1.0f, 32767.0f / 32768}},
        {"24-bit", Format(1, 1, 8000, 24), {0x00, 0x00, 0xC0, 0x00, 0x00, 0x40}, {-0.5f, 0.5f}},
        {"32-bit float", Format(3, 1, 8000, 32), float32(0.125f), {0.125f}},
        {"extensible PCM", extensible, {0x00, 0x40}, {0.5f}},
    };
    for (const Case& c : cases) {
        auto clip = AudioClip::FromWav(Riff({{"fmt ", c.format}, {"data", c.data}}), c.what);
        ASSERT_TRUE(clip) << c.what;
        // The sizes must match before the loop below indexes both vectors, so a mismatch ends the
        // test here.
        ASSERT_EQ(clip->data().size(), c.expected.size()) << c.what;
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_NEAR(clip->data()[i], c.expected[i], 1e-5f) << c.what << " sample " << i;
    }
}

// The LIST body has 3 bytes and one of padding. A reader that skipped only the stated 3 would look
// for the format tag one byte early.
TEST_F(AudioClipTest, SkipsOtherChunksWithTheirPaddingAndTakesWhatATruncatedDataChunkHolds) {
    auto clip = AudioClip::FromWav(Riff({{"LIST", Bytes{1, 2, 3}},
                                         {"fmt ", Format(1, 1, 8000, 16)},
                                         {"data", Bytes{0x00, 0x40, 0x00, 0xC0}}}),
                                   "Padded");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples(), 2);

    // The chunk still claims 5 bytes after the cut, but only 4 are left. The reader has to go by
    // the bytes present, which make two 16-bit frames.
    Bytes truncated = Riff({{"fmt ", Format(1, 1, 8000, 16)}, {"data", Bytes{0x00, 0x40, 0x00, 0xC0, 0x11}}});
    truncated.resize(truncated.size() - 2); // the padding byte and the odd byte go
    auto partial = AudioClip::FromWav(truncated, "Partial");
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->samples(), 2) << "whole frames only";
}

TEST_F(AudioClipTest, MalformedFilesAreRefusedWithTheReason) {
    Bytes dataFirst = Riff({{"data", Bytes{0, 0}}, {"fmt ", Format(1, 1, 8000, 16)}});
    Bytes badAlign = Format(1, 2, 8000, 16);
    // Offset 12 is the low byte of the block size, after the format, channel, rate and byte-rate
    // fields (2 + 2 + 4 + 4). Format() had put 4 there.
    badAlign[12] = 3; // block size 3 for two 16-bit channels
    Bytes notWave = Riff({{"fmt ", Format(1, 1, 8000, 16)}});
    // Offset 8 is where the form type sits, after the RIFF tag and the size.
    std::memcpy(notWave.data() + 8, "AVI ", 4);
    struct Case {
        const char* what;
        Bytes bytes;
        const char* reason;
    };
    // Each file is broken so that one particular check speaks. The text is 12 bytes, as long as a
    // RIFF header, so it gets past the length check and fails on its tag. The ADPCM case also has
    // a 4-bit size, and the sample format must be the reason reported.
    const std::vector<Case> cases = {
        {"empty", {}, "too short"},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "not a RIFF file"},
        {"not wave", notWave, "RIFF file is not WAVE"},
        {"no format", Riff({{"data", Bytes{0, 0}}}), "data chunk comes before the format chunk"},
        {"data first", dataFirst, "data chunk comes before the format chunk"},
        {"no data", Riff({{"fmt ", Format(1, 1, 8000, 16)}}), "no data chunk"},
        {"adpcm", Riff({{"fmt ", Format(2, 1, 8000, 4)}, {"data", Bytes{0, 0}}}),
         "unsupported sample format 2"},
        {"12-bit", Riff({{"fmt ", Format(1, 1, 8000, 12)}, {"data", Bytes{0, 0}}}),
         "unsupported sample size"},
        {"no channels", Riff({{"fmt ", Format(1, 0, 8000, 16)}, {"data", Bytes{0, 0}}}),
         "unsupported channel count 0"},
        {"no rate", Riff({{"fmt ", Format(1, 1, 0, 16)}, {"data", Bytes{0, 0}}}),
         "unsupported sample rate 0"},
        {"bad block", Riff({{"fmt ", badAlign}, {"data", Bytes{0, 0, 0, 0}}}), "block size 3"},
        {"short format", Riff({{"fmt ", Bytes{1, 0, 1, 0}}, {"data", Bytes{0, 0}}}),
         "format chunk is too short"},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps an earlier case's error from satisfying this one.
        core::LogCapture log;
        EXPECT_FALSE(AudioClip::FromWav(c.bytes, "Broken")) << c.what;
        EXPECT_TRUE(log.Contains(core::LogSeverity::Error,
                                 std::string("AudioClip 'Broken': cannot read WAV data: ") + c.reason))
            << c.what << ": " << (log.Lines().empty() ? "" : log.Lines().back().text);
    }
}

TEST_F(AudioClipTest, ClipsMadeInCodeNeedChannelsAndARate) {
    core::LogCapture log;
    EXPECT_FALSE(AudioClip::Create("Bad", {0.0f}, 0, 8000));
    EXPECT_FALSE(AudioClip::Create("Bad", {0.0f}, 1, 0));
    EXPECT_TRUE(log.Contains(core::LogSeverity::Error, "AudioClip 'Bad'"));
    // Three values in two channels make one whole frame; the third value has no partner.
    auto odd = AudioClip::Create("Odd", {0.1f, 0.2f, 0.3f}, 2, 8000);
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->samples(), 1) << "a trailing half frame is dropped";
    EXPECT_NE(odd->id(), Clip(1.0)->id());
}

} // namespace
