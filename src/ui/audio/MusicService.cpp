#include "ui/audio/MusicService.h"

#include "core/log/Log.h"
#include "engine/audio/AudioSource.h"
#include "foundation/save/SaveService.h"

namespace ui {

void MusicService::Construct(core::Optional<Settings> settings,
                             core::Optional<foundation::SaveService> saveService) {
    if (settings) settings_ = settings.Ptr();
    musicList_.UseSaveFile(saveService.Ptr());
}

void MusicService::SetMusicEnabled(bool enabled) {
    if (!musicList_.SetEnabled(enabled)) return;
    if (enabled) {
        if (auto* source = musicList_.Find(current_); source && source->isActiveAndEnabled()) source->Play();
    } else {
        musicList_.StopAll();
    }
    OnMusicStatusChanged.Invoke(enabled);
}

void MusicService::Register(const std::string& name, engine::AudioSource& source) {
    source.setLoop(true);
    musicList_.Register(name, source, settings_->musicMixerGroup);
}

engine::AudioSource* MusicService::Get(const std::string& name) const {
    engine::AudioSource* source = musicList_.Find(name);
    if (!source) core::Log::Warning("Can't find music: " + name);
    return source;
}

void MusicService::Play(const std::string& name) {
    engine::AudioSource* track = Get(name);
    if (!track) return;
    current_ = name;
    musicList_.StopAll(track);
    if (musicList_.enabled() && track->isActiveAndEnabled() && !track->isPlaying()) track->Play();
}

void MusicService::Stop() {
    current_.clear();
    musicList_.StopAll();
}

} // namespace ui
