/*
 * Pairs each frame loop with its audio system in one list, looked up by the loop's address.
 * ForLoop and Start both search it first, so a loop gets one system. The constructor hooks Update
 * into the loop and ties a LoopBinding to that hook; when the hook is destroyed, the binding takes
 * the entry out of the list and ends the system. Each Update moves the mixers first, then the
 * backend, then pushes gains, so voices get the mixer values of the same frame.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <utility>

#include "core/context/ProcessContext.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/loop/FrameLoop.h"

namespace engine {
namespace {

struct Entry {
    const FrameLoop* loop;
    std::unique_ptr<AudioSystem> system;
};

// Never destroyed: a loop that outlives static destruction may still end its system.
std::vector<Entry>& Registry() {
    static auto* registry = new std::vector<Entry>();
    return *registry;
}

struct DefaultKind {
    AudioBackendKind kind = AudioBackendKind::Null;
};
// Kept in the current process context, not in a plain static. A change affects systems made later
// on first use; running systems keep their backend.
AudioBackendKind& DefaultBackendKind() {
    return core::ProcessContext::Current().Get<DefaultKind>().kind;
}

// Lives inside the loop's hook: when the loop destroys its hooks, the system goes too, so a new loop
// at the same address never meets a stale one.
struct LoopBinding {
    const FrameLoop* loop;
    ~LoopBinding() {
        auto& registry = Registry();
        auto it =
            std::find_if(registry.begin(), registry.end(), [&](const Entry& e) { return e.loop == loop; });
        if (it == registry.end()) return;
        // The entry leaves the list before the system is destroyed, so a Find during its teardown
        // returns null instead of a half-destroyed system.
        auto system = std::move(it->system);
        registry.erase(it);
        system.reset();
    }
};

} // namespace

AudioSystem& AudioSystem::ForCurrentLoop() {
    return ForLoop(FrameLoop::Current());
}

AudioSystem* AudioSystem::Find(const FrameLoop& loop) {
    for (auto& e : Registry())
        if (e.loop == &loop) return e.system.get();
    return nullptr;
}

AudioSystem& AudioSystem::ForLoop(FrameLoop& loop) {
    if (auto* existing = Find(loop)) return *existing;
    auto& registry = Registry();
    registry.push_back(Entry{&loop, std::unique_ptr<AudioSystem>(
                                        new AudioSystem(loop, CreateAudioBackend(DefaultBackendKind())))});
    return *registry.back().system;
}

AudioSystem& AudioSystem::Start(FrameLoop& loop, AudioBackendKind kind,
                                const AudioConfiguration& configuration) {
    if (auto* existing = Find(loop)) {
        // Only the output changes: the registered sources, tracked mixers and listener volume stay
        // with the existing system.
        existing->SetBackend(CreateAudioBackend(kind, configuration));
        return *existing;
    }
    auto& registry = Registry();
    registry.push_back(Entry{
        &loop, std::unique_ptr<AudioSystem>(new AudioSystem(loop, CreateAudioBackend(kind, configuration)))});
    return *registry.back().system;
}

void AudioSystem::SetDefaultBackendKind(AudioBackendKind kind) {
    DefaultBackendKind() = kind;
}

AudioBackendKind AudioSystem::defaultBackendKind() {
    return DefaultBackendKind();
}

AudioSystem::AudioSystem(FrameLoop& loop, std::unique_ptr<IAudioBackend> backend)
    : loop_(loop), backend_(std::move(backend)) {
    // The temporary copied from here is destroyed at once and runs the destructor above. It finds
    // no entry because the system is constructed before its entry is pushed; keep that order.
    auto binding = std::make_shared<LoopBinding>(LoopBinding{&loop});
    loop_.AddHook(LoopStage::PreUpdate, kUpdateOrder, [this, binding] { Update(); });
}

AudioSystem::~AudioSystem() {
    // Sources outliving the loop find no system and keep quiet; nothing here calls back into them.
    sources_.clear();
    backend_.reset();
}

void AudioSystem::SetBackend(std::unique_ptr<IAudioBackend> backend) {
    // The listener's pause is stored in the backend, so it must be read before the old one is
    // destroyed and handed to the new one.
    const bool paused = backend_->allPaused();
    backend_ = std::move(backend);
    backend_->SetAllPaused(paused);
}

void AudioSystem::setListenerVolume(float volume) {
    listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
    RefreshGains();
}

void AudioSystem::Register(AudioSource& source) {
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioSystem::Unregister(AudioSource& source) {
    std::erase(sources_, &source);
}

void AudioSystem::TrackMixer(std::shared_ptr<AudioMixer> mixer) {
    // A mixer listed twice would be advanced twice a frame and finish its transition early.
    for (auto& m : mixers_)
        if (m.lock() == mixer) return;
    mixers_.push_back(mixer);
}

void AudioSystem::RefreshGains() {
    // SyncVoices must not register or unregister a source, since that would change the list being
    // walked.
    for (AudioSource* s : sources_)
        s->SyncVoices();
}

void AudioSystem::Update() {
    const double real = loop_.clock().unscaledDeltaTime();
    const double game = loop_.clock().deltaTime();
    for (auto it = mixers_.begin(); it != mixers_.end();) {
        auto mixer = it->lock();
        // A transition that completes in AdvanceTransition leaves its mixer listed until this
        // check on the next frame. Weak pointers let a mixer die meanwhile.
        if (!mixer || !mixer->transitioning()) {
            it = mixers_.erase(it);
            continue;
        }
        mixer->AdvanceTransition(mixer->updateMode() == AudioMixer::UpdateMode::UnscaledTime ? real : game);
        ++it;
    }
    backend_->Advance(real);
    RefreshGains();
}

} // namespace engine
