/*
 * Keeps two lists of tracks: the registered ones, found by trimmed name, and the active ones,
 * which the pause, resume and stop calls act on. Play looks a track up and hands over to the
 * track, which calls back into AddActive, RemoveActive and StartCleanUp. The lists hold object
 * references rather than own the tracks, so destroyed ones are skipped on reading and erased on
 * the next change. Callers loop over copies, because stopping a track edits the active list.
 */
#include "ui/audio/MusicService.h"

#include <algorithm>

#include "core/log/Log.h"
#include "core/tasks/Waits.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"

namespace ui {

namespace {
constexpr float kSwitchFadeSeconds = 1;
constexpr double kCleanUpSeconds = 1;

std::vector<MusicComponent*> Live(const std::vector<engine::ObjectRef<MusicComponent>>& list) {
    std::vector<MusicComponent*> live;
    for (const auto& ref : list)
        if (auto* music = ref.Get()) live.push_back(music);
    return live;
}

bool Holds(const std::vector<engine::ObjectRef<MusicComponent>>& list, const MusicComponent& music) {
    return std::any_of(list.begin(), list.end(), [&](const auto& ref) { return ref.Get() == &music; });
}
} // namespace

void MusicService::Construct(core::Optional<Settings> settings,
                             core::Optional<foundation::SaveService> saveService) {
    // Without injected settings the default object stays, so MusicMixerGroup has something to read
    // and gives a null group.
    if (settings) settings_ = settings.Ptr();
    enabled_.UseSaveFile(saveService.Ptr());
}

void MusicService::Dispose() {
    // The lifetime whose token the clean-up waits use is ended before their tasks are dropped.
    EndLifetime();
    cleanUps_.clear();
}

void MusicService::SetMusicEnabled(bool enabled) {
    // The switch has to change first: listeners may read it, and UnPause returns early while it
    // still says off.
    enabled_.Set(enabled);
    OnMusicStatusChanged.Invoke(enabled);
    if (enabled)
        UnPauseAll();
    else
        PauseAll();
}

void MusicService::Add(MusicComponent& music) {
    // Destroyed tracks go first, and a track that is already registered returns before the name
    // check, so enabling it again is not reported as a duplicate of itself.
    std::erase_if(musicList_, [](const auto& ref) { return !ref; });
    if (Holds(musicList_, music)) return;
    const std::string name = TrimSoundName(music.musicName);
    for (auto* other : Live(musicList_)) {
        // Names are compared trimmed, so "theme " clashes with "theme". The track registered first
        // stays.
        if (TrimSoundName(other->musicName) != name) continue;
        core::Log::Warning("Multiple music items added: " + music.musicName);
        if (music.persist) {
            core::Log::Warning("Destroying duplicate: " + music.musicName);
            engine::Object::Destroy(music.gameObject());
        }
        return;
    }
    musicList_.emplace_back(music);
}

void MusicService::Remove(MusicComponent& music) {
    if (!Holds(musicList_, music)) return;
    // Stop takes the track off the active list and starts the fade; Forget then drops it from the
    // registered list, and its own RemoveActive finds nothing more to do.
    music.Stop(kSwitchFadeSeconds);
    Forget(music);
}

void MusicService::Forget(MusicComponent& music) {
    std::erase_if(musicList_, [&](const auto& ref) { return !ref || ref.Get() == &music; });
    RemoveActive(music);
}

bool MusicService::Has(const std::string& name) const {
    const std::string wanted = TrimSoundName(name);
    for (auto* music : Live(musicList_))
        if (TrimSoundName(music->musicName) == wanted) return true;
    return false;
}

MusicComponent* MusicService::Get(const std::string& name) const {
    const std::string wanted = TrimSoundName(name);
    for (auto* music : Live(musicList_))
        if (TrimSoundName(music->musicName) == wanted) return music;
    core::Log::Warning("Can't find music: " + name);
    return nullptr;
}

void MusicService::Play(const std::string& name) {
    if (auto* music = Get(name)) music->Play(true, 1);
}

void MusicService::PauseAll() {
    for (auto* music : ActiveMusicList())
        music->Pause(kSwitchFadeSeconds);
}

void MusicService::UnPauseAll() {
    for (auto* music : ActiveMusicList())
        music->UnPause(kSwitchFadeSeconds);
}

void MusicService::StopAll() {
    // Each Stop erases its track from the active list, which is why the loop runs over a copy.
    for (auto* music : ActiveMusicList())
        music->Stop(kSwitchFadeSeconds);
}

std::vector<MusicComponent*> MusicService::MusicList() const {
    return Live(musicList_);
}

std::vector<MusicComponent*> MusicService::ActiveMusicList() const {
    return Live(activeMusicList_);
}

void MusicService::AddActive(MusicComponent& music) {
    std::erase_if(activeMusicList_, [](const auto& ref) { return !ref; });
    // A track played twice stays in the list once, so PauseAll and the others reach it a single
    // time.
    if (!Holds(activeMusicList_, music)) activeMusicList_.emplace_back(music);
}

void MusicService::RemoveActive(MusicComponent& music) {
    std::erase_if(activeMusicList_, [&](const auto& ref) { return !ref || ref.Get() == &music; });
}

void MusicService::StartCleanUp() {
    // Finished tasks are dropped here, so the list does not grow with each non-looping track
    // played.
    std::erase_if(cleanUps_, [](const core::Task<void>& task) { return task.IsCompleted(); });
    cleanUps_.push_back(CleanUp());
}

core::Task<void> MusicService::CleanUp() {
    const auto token = LifetimeToken();
    // The wait comes first: the track just played starts sounding with its fade, on the next frame.
    while (!ActiveMusicList().empty()) {
        co_await core::Tasks::Delay(kCleanUpSeconds, token);
        // Taken again after the wait, since tracks may have been destroyed or stopped meanwhile.
        // Stop removes the ended track from the active list, and that is what lets the outer loop
        // finish; a looping track keeps it going.
        for (auto* music : ActiveMusicList()) {
            auto* source = music->AudioSource();
            if (!music->Loop() && (!source || !source->isPlaying())) music->Stop(kSwitchFadeSeconds);
        }
    }
}

void MusicService::TransitionToSnapshot(const std::shared_ptr<engine::AudioMixerSnapshot>& snapshot,
                                        float duration) {
    if (snapshot) snapshot->TransitionTo(duration);
}

} // namespace ui
