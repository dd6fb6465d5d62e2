#include "ui/audio/MusicService.h"

#include "core/log/Log.h"
#include "engine/audio/AudioSource.h"
#include "foundation/save/SaveService.h"

namespace ui {

void MusicService::Construct(core::Optional<Settings> settings,
                             core::Optional<foundation::SaveService> saveService) {
    if (settings) settings_ = settings.Ptr();
    saveService_ = saveService.Ptr();
    if (!saveService_) return;
    try {
        isMusicEnabled_ = saveService_->Get<bool>(IsMusicEnabledKey, true);
    } catch (const std::exception& e) {
        core::Log::WarningF("MusicService: the stored music switch is unreadable ({}); music stays on",
                            e.what());
    }
}

void MusicService::SetMusicEnabled(bool enabled) {
    if (enabled == isMusicEnabled_) return;
    isMusicEnabled_ = enabled;
    if (saveService_) saveService_->Set<bool>(IsMusicEnabledKey, enabled);
    if (enabled) {
        if (auto* source = Find(current_); source && source->isActiveAndEnabled()) source->Play();
    } else {
        for (auto& entry : musicList_)
            if (auto* source = entry.source.Get()) source->Stop();
    }
    OnMusicStatusChanged.Invoke(enabled);
}

void MusicService::Register(const std::string& name, engine::AudioSource& source) {
    if (settings_->musicMixerGroup) source.setOutputAudioMixerGroup(settings_->musicMixerGroup);
    source.setLoop(true);
    std::erase_if(musicList_, [&](const Entry& e) { return e.name == name || !e.source; });
    musicList_.push_back({name, engine::ObjectRef<engine::AudioSource>(source)});
}

engine::AudioSource* MusicService::Find(const std::string& name) const {
    for (const auto& entry : musicList_)
        if (entry.name == name) return entry.source.Get();
    return nullptr;
}

engine::AudioSource* MusicService::Get(const std::string& name) const {
    engine::AudioSource* source = Find(name);
    if (!source) core::Log::Warning("Can't find music: " + name);
    return source;
}

void MusicService::Play(const std::string& name) {
    engine::AudioSource* track = Get(name);
    if (!track) return;
    current_ = name;
    for (auto& entry : musicList_)
        if (auto* source = entry.source.Get(); source && source != track) source->Stop();
    if (isMusicEnabled_ && track->isActiveAndEnabled() && !track->isPlaying()) track->Play();
}

void MusicService::Stop() {
    current_.clear();
    for (auto& entry : musicList_)
        if (auto* source = entry.source.Get()) source->Stop();
}

} // namespace ui
