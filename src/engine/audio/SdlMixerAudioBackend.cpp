/*
 * Makes tracked voices audible through SDL_mixer. OnVoiceChanged receives each change; starts,
 * seeks, loop changes and audible pitch changes go through Impl::Play, which converts the clip or
 * finds it in the cache, takes a free channel and plays from the voice's position. Pause and gain
 * changes act on the channel already held. The position comes from the voice state, never from the
 * mixer, so sounds can be rebuilt after the device is reopened. A chunk only points into converted
 * samples, so these must outlive it.
 */
#include "engine/audio/SdlMixerAudioBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "core/log/Log.h"
#include "engine/audio/MixerLibrary.h"

namespace engine {
namespace {

constexpr int kMaxChannels = 256;
constexpr int kOutputChannels = 2;

// Pitch in hundredths, used both as cache key and as playback speed: 1.256 gives 126. Negative
// pitches and those below 0.005 give 0, which Play treats as held.
int PitchKey(float pitch) {
    return static_cast<int>(std::lround(std::clamp(pitch, 0.0f, 3.0f) * 100.0f));
}

struct Pcm {
    std::vector<std::int16_t> samples; // interleaved stereo
    std::size_t frames() const { return samples.size() / kOutputChannels; }
};

// Linear-interpolation resampling to the device rate, `speed` times faster than the clip's own rate.
std::shared_ptr<const Pcm> Convert(const AudioClip& clip, double speed, int deviceRate) {
    auto pcm = std::make_shared<Pcm>();
    const int channels = clip.channels();
    const auto src = clip.data();
    const std::size_t srcFrames = static_cast<std::size_t>(clip.samples());
    // Also keeps the step below from being zero, as it is a divisor. ChunkFrom makes no chunk from
    // the empty result.
    if (srcFrames == 0 || speed <= 0) return pcm;
    // A 24000 Hz clip at speed 1.5 on a 48000 Hz device has a step of 0.75, so 10 source frames
    // become 14 output frames (13.33 rounded up).
    const double step = clip.frequency() * speed / deviceRate; // source frames per output frame
    const auto outFrames = static_cast<std::size_t>(std::ceil(static_cast<double>(srcFrames) / step));
    pcm->samples.resize(outFrames * kOutputChannels);
    // A silent clip holds no samples: it plays as silence of its length.
    if (src.empty()) return pcm;
    // Clamping the frame lets the interpolation ask for i0 + 1 at the very end and get the last
    // frame again. Clamping the channel gives mono to both sides; of clips with more than two
    // channels, only the first two are heard.
    auto at = [&](std::size_t frame, int channel) {
        return src[std::min(frame, srcFrames - 1) * static_cast<std::size_t>(channels) +
                   static_cast<std::size_t>(std::min(channel, channels - 1))];
    };
    for (std::size_t j = 0; j < outFrames; ++j) {
        // Computed from j each time instead of adding up steps, so rounding errors don't build up
        // over a long clip.
        const double s = static_cast<double>(j) * step;
        const auto i0 = static_cast<std::size_t>(s);
        const float frac = static_cast<float>(s - static_cast<double>(i0));
        for (int c = 0; c < kOutputChannels; ++c) {
            const float v = at(i0, c) + (at(i0 + 1, c) - at(i0, c)) * frac; // mono goes to both sides
            pcm->samples[j * kOutputChannels + static_cast<std::size_t>(c)] =
                static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
        }
    }
    return pcm;
}

} // namespace

struct SdlMixerAudioBackend::Impl {
    // The weak pointer lets the cache notice that a clip has died without keeping it alive. The
    // samples are shared with the channels, so dropping an entry doesn't cut off a sound still
    // playing from them.
    struct CacheEntry {
        std::weak_ptr<const AudioClip> clip;
        std::shared_ptr<const Pcm> pcm;
    };
    // What one voice holds in the mixer. A voice can have an entry with channel -1: it is known
    // but silent, because it is held, has no chunk or found no free channel. While a chunk exists,
    // pcm owns the samples it points into.
    struct Channel {
        int channel = -1;
        Mix_Chunk* chunk = nullptr;
        std::shared_ptr<const Pcm> pcm;
        int pitchKey = 0;
        bool restartLooping = false; // started part-way into a looping clip: loop the whole clip next
    };

    MixerLibrary mix;
    AudioConfiguration config;
    bool open = false;
    int allocated = 0;
    std::vector<int> freeChannels;
    // Set at the first shortage and not cleared again, so a crowded scene logs a single warning
    // per backend.
    bool warnedFull = false;
    std::map<std::pair<std::uint64_t, int>, CacheEntry> cache;
    std::map<AudioVoiceId, Channel> channels;

    bool OpenDevice(const AudioConfiguration& wanted, std::string& error) {
        // No format or rate changes allowed: the conversion above writes exactly this format.
        if (mix.OpenAudioDevice(wanted.sampleRate, AUDIO_S16SYS, kOutputChannels, wanted.dspBufferSize,
                                nullptr, 0) != 0) {
            error = Mix_GetError();
            return false;
        }
        config = wanted;
        // Reports the stereo output really opened, whatever speaker count was asked for.
        config.speakerChannels = kOutputChannels;
        allocated = mix.AllocateChannels(std::clamp(wanted.numVirtualVoices, 1, kMaxChannels));
        freeChannels.clear();
        // Pushed from high to low because TakeChannel pops from the back: channel 0 is handed out
        // first.
        for (int c = allocated - 1; c >= 0; --c)
            freeChannels.push_back(c);
        open = true;
        return true;
    }

    void CloseDevice() {
        // Makes a second close harmless, as when the backend is destroyed after a failed Reset.
        if (!open) return;
        // Channels are halted and chunks freed while the device is still open. The numbers Release
        // puts back on the free list don't matter, since OpenDevice rebuilds it.
        for (auto& [id, ch] : channels)
            Release(ch);
        channels.clear();
        mix.HaltChannel(-1);
        mix.CloseAudio();
        open = false;
    }

    int TakeChannel() {
        if (freeChannels.empty() && allocated < kMaxChannels) {
            // Doubles the channels up to the limit, for example 32 to 64, and only the new numbers
            // (32 to 63) join the free list.
            const int grown = mix.AllocateChannels(std::min(allocated * 2, kMaxChannels));
            for (int c = grown - 1; c >= allocated; --c)
                freeChannels.push_back(c);
            allocated = grown;
        }
        if (freeChannels.empty()) {
            if (!warnedFull)
                core::Log::WarningF("Audio: all {} mixing channels are busy; a sound stays silent",
                                    allocated);
            warnedFull = true;
            return -1;
        }
        const int c = freeChannels.back();
        freeChannels.pop_back();
        return c;
    }

    void Release(Channel& ch) {
        if (ch.channel >= 0) {
            mix.HaltChannel(ch.channel); // the mixer thread lets go of the chunk here
            freeChannels.push_back(ch.channel);
        }
        if (ch.chunk) mix.FreeChunk(ch.chunk); // a quick-loaded chunk: frees the header, not the samples
        // Resetting comes last because it may drop the final owner of the samples. It also makes
        // releasing the same entry again do nothing.
        ch = Channel{};
    }

    std::shared_ptr<const Pcm> PcmFor(const std::shared_ptr<const AudioClip>& clip, int key) {
        // The device rate is not part of the key, so the cache must be emptied when the rate
        // changes; Reset does this.
        const auto cacheKey = std::make_pair(clip->id(), key);
        if (auto it = cache.find(cacheKey); it != cache.end()) return it->second.pcm;
        // Dead clips are swept out only on a miss, just before the cache grows.
        std::erase_if(cache, [](const auto& entry) { return entry.second.clip.expired(); });
        auto pcm = Convert(*clip, key / 100.0, config.sampleRate);
        cache.emplace(cacheKey, CacheEntry{clip, pcm});
        return pcm;
    }

    Mix_Chunk* ChunkFrom(const Pcm& pcm, std::size_t frame) {
        // The subtraction is unsigned, so the start is capped first: frame 120 of 100 leaves 0
        // frames, not a huge count.
        const std::size_t frames = pcm.frames() - std::min(frame, pcm.frames());
        if (frames == 0) return nullptr;
        auto* start = const_cast<std::int16_t*>(pcm.samples.data() + frame * kOutputChannels);
        return mix.QuickLoad_RAW(reinterpret_cast<Uint8*>(start),
                                 static_cast<Uint32>(frames * kOutputChannels * sizeof(std::int16_t)));
    }

    void Play(const AudioVoiceState& voice, bool allPaused) {
        Channel& ch = channels[voice.id];
        // Ends whatever the voice was playing, so first starts, seeks and pitch changes can share
        // this path. The emptied entry stays in the map even if an early return follows.
        Release(ch);
        const int key = PitchKey(voice.pitch);
        if (!open || !voice.clip || key <= 0) return; // held or silent
        ch.pcm = PcmFor(voice.clip, key);
        ch.pitchKey = key;
        // The position is in seconds of the original clip, while the converted samples are already
        // sped up: 2 s at pitch 2.00 on a 48000 Hz device is frame 48000, not 96000.
        auto frame =
            static_cast<std::size_t>(std::llround(voice.position * config.sampleRate / (key / 100.0)));
        if (frame >= ch.pcm->frames()) frame = 0;
        ch.chunk = ChunkFrom(*ch.pcm, frame);
        if (!ch.chunk) return;
        ch.channel = TakeChannel();
        if (ch.channel < 0) return;
        mix.Volume(ch.channel, Volume(voice.gain));
        // The mixer repeats a chunk from its own start, so only one beginning at frame 0 may loop
        // endlessly. A looping 10 s clip started at 4 s plays its last 6 s once, and OnAdvanced
        // then starts the whole loop.
        const bool wholeLoop = voice.loop && frame == 0;
        ch.restartLooping = voice.loop && frame != 0;
        if (mix.PlayChannel(ch.channel, ch.chunk, wholeLoop ? -1 : 0) < 0) {
            core::Log::WarningF("Audio: cannot play '{}': {}", voice.clip->name(), Mix_GetError());
            Release(ch);
            return;
        }
        // Starting a channel leaves it unpaused, so a hold by the voice or by the listener must be
        // applied afterwards.
        if (voice.paused || allPaused) mix.Pause(ch.channel);
    }

    static int Volume(float gain) {
        // SDL_mixer volumes run from 0 to MIX_MAX_VOLUME (128), so a gain of 0.5 becomes 64.
        return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    }
};

std::unique_ptr<SdlMixerAudioBackend> SdlMixerAudioBackend::Open(const AudioConfiguration& configuration,
                                                                 std::string& error) {
    auto impl = std::make_unique<Impl>();
    // Loaded before SDL's audio is started, so a failure here has nothing to undo. Once the
    // subsystem is up, a device failure must quit it again; after success the destructor does
    // that.
    if (!impl->mix.Load(error)) return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (!impl->OpenDevice(configuration, error)) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    auto backend = std::unique_ptr<SdlMixerAudioBackend>(new SdlMixerAudioBackend(std::move(impl)));
    core::Log::InfoF("Audio: SDL mixer on \"{}\" at {} Hz", backend->driverName(), configuration.sampleRate);
    return backend;
}

SdlMixerAudioBackend::SdlMixerAudioBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    // The device has to be closed before the audio subsystem under it is shut down.
    impl_->CloseDevice();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioConfiguration SdlMixerAudioBackend::configuration() const {
    return impl_->config;
}

std::string SdlMixerAudioBackend::driverName() const {
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "";
}

int SdlMixerAudioBackend::playingChannelCount() const {
    int n = 0;
    for (const auto& [id, ch] : impl_->channels)
        if (ch.channel >= 0 && impl_->mix.Playing(ch.channel) && !impl_->mix.Paused(ch.channel)) ++n;
    return n;
}

bool SdlMixerAudioBackend::Reset(const AudioConfiguration& configuration) {
    impl_->CloseDevice();
    // CloseDevice leaves the old configuration in place, so this still compares with the rate the
    // cached samples were made for.
    if (configuration.sampleRate != impl_->config.sampleRate) impl_->cache.clear();
    std::string error;
    if (!impl_->OpenDevice(configuration, error)) {
        core::Log::WarningF("Audio: cannot reopen the audio device: {}", error);
        return false;
    }
    // Closing dropped every channel, so each live voice is started anew from its tracked position,
    // with its pause and gain.
    for (const auto& [id, voice] : liveVoices())
        impl_->Play(voice, allPaused());
    return true;
}

void SdlMixerAudioBackend::OnVoiceChanged(const AudioVoiceState& voice, VoiceChange change) {
    switch (change) {
    case VoiceChange::Started:
    case VoiceChange::Seek:
    case VoiceChange::Loop:
        impl_->Play(voice, allPaused());
        break;
    case VoiceChange::Pitch: {
        // Only a change of the heard step needs another conversion.
        auto it = impl_->channels.find(voice.id);
        // Going from 1.001 to 1.004 keeps key 100 and leaves the sound untouched. A voice without
        // a channel always tries again, which is how one held at pitch 0 becomes audible when its
        // pitch rises.
        if (it == impl_->channels.end() || it->second.channel < 0 ||
            it->second.pitchKey != PitchKey(voice.pitch))
            impl_->Play(voice, allPaused());
        break;
    }
    case VoiceChange::Stopped:
    case VoiceChange::Ended:
        if (auto it = impl_->channels.find(voice.id); it != impl_->channels.end()) {
            // Release must come before the erase, or the channel number would never return to the
            // free list.
            impl_->Release(it->second);
            impl_->channels.erase(it);
        }
        break;
    case VoiceChange::Paused:
        if (auto it = impl_->channels.find(voice.id);
            it != impl_->channels.end() && it->second.channel >= 0) {
            // Resuming one voice while the listener is paused must not make it sound.
            if (voice.paused || allPaused())
                impl_->mix.Pause(it->second.channel);
            else
                impl_->mix.Resume(it->second.channel);
        }
        break;
    case VoiceChange::Gain:
        if (auto it = impl_->channels.find(voice.id); it != impl_->channels.end() && it->second.channel >= 0)
            impl_->mix.Volume(it->second.channel, Impl::Volume(voice.gain));
        break;
    }
}

void SdlMixerAudioBackend::OnAllPausedChanged(bool paused) {
    for (const auto& [id, voice] : liveVoices()) {
        auto it = impl_->channels.find(id);
        if (it == impl_->channels.end() || it->second.channel < 0) continue;
        // Lifting the listener's pause leaves voices that were paused on their own still held.
        if (paused || voice.paused)
            impl_->mix.Pause(it->second.channel);
        else
            impl_->mix.Resume(it->second.channel);
    }
}

void SdlMixerAudioBackend::OnAdvanced() {
    for (auto& [id, ch] : impl_->channels) {
        // Playing also counts a paused channel as playing, so a held voice is not restarted here.
        if (!ch.restartLooping || ch.channel < 0 || impl_->mix.Playing(ch.channel)) continue;
        // The part-way start has run out: loop the whole clip from here on.
        if (ch.chunk) impl_->mix.FreeChunk(ch.chunk);
        // The same channel is used again, so the volume set on it carries over.
        ch.chunk = impl_->ChunkFrom(*ch.pcm, 0);
        ch.restartLooping = false;
        if (ch.chunk) impl_->mix.PlayChannel(ch.channel, ch.chunk, -1);
    }
}

} // namespace engine
