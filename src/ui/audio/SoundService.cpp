#include "ui/audio/SoundService.h"

#include "core/log/Log.h"
#include "engine/audio/AudioSource.h"
#include "foundation/save/SaveService.h"

namespace ui {

void SoundService::Construct(core::Optional<Settings> settings,
                             core::Optional<foundation::SaveService> saveService) {
    if (settings) settings_ = settings.Ptr();
    saveService_ = saveService.Ptr();
    if (!saveService_) return;
    try {
        isSoundEnabled_ = saveService_->Get<bool>(IsSoundEnabledKey, true);
    } catch (const std::exception& e) {
        core::Log::WarningF("SoundService: the stored sound switch is unreadable ({}); sound stays on",
                            e.what());
    }
}

void SoundService::SetSoundEnabled(bool enabled) {
    if (enabled == isSoundEnabled_) return;
    isSoundEnabled_ = enabled;
    if (saveService_) saveService_->Set<bool>(IsSoundEnabledKey, enabled);
    if (!enabled) {
        for (auto& entry : soundList_)
            if (auto* source = entry.source.Get()) source->Stop();
    }
    OnSoundStatusChanged.Invoke(enabled);
}

void SoundService::Register(const std::string& name, engine::AudioSource& source) {
    if (settings_->soundMixerGroup) source.setOutputAudioMixerGroup(settings_->soundMixerGroup);
    std::erase_if(soundList_, [&](const Entry& e) { return e.name == name || !e.source; });
    soundList_.push_back({name, engine::ObjectRef<engine::AudioSource>(source)});
}

void SoundService::Unregister(const std::string& name) {
    std::erase_if(soundList_, [&](const Entry& e) { return e.name == name; });
}

engine::AudioSource* SoundService::Get(const std::string& name) const {
    for (const auto& entry : soundList_)
        if (entry.name == name) return entry.source.Get();
    return nullptr;
}

void SoundService::Play(const std::string& name) {
    if (!isSoundEnabled_) return;
    engine::AudioSource* source = Get(name);
    if (!source || !source->isActiveAndEnabled()) return;
    if (source->isPlaying())
        source->PlayOneShot(source->clip());
    else
        source->Play();
}

} // namespace ui
