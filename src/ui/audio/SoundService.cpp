#include "ui/audio/SoundService.h"

#include "engine/audio/AudioSource.h"
#include "foundation/save/SaveService.h"

namespace ui {

void SoundService::Construct(core::Optional<Settings> settings,
                             core::Optional<foundation::SaveService> saveService) {
    if (settings) settings_ = settings.Ptr();
    soundList_.UseSaveFile(saveService.Ptr());
}

void SoundService::SetSoundEnabled(bool enabled) {
    if (!soundList_.SetEnabled(enabled)) return;
    if (!enabled) soundList_.StopAll();
    OnSoundStatusChanged.Invoke(enabled);
}

void SoundService::Register(const std::string& name, engine::AudioSource& source) {
    soundList_.Register(name, source, settings_->soundMixerGroup);
}

void SoundService::Unregister(const std::string& name) {
    soundList_.Unregister(name);
}

engine::AudioSource* SoundService::Get(const std::string& name) const {
    return soundList_.Find(name);
}

void SoundService::Play(const std::string& name) {
    if (!soundList_.enabled()) return;
    engine::AudioSource* source = Get(name);
    if (!source || !source->isActiveAndEnabled()) return;
    if (source->isPlaying())
        source->PlayOneShot(source->clip());
    else
        source->Play();
}

} // namespace ui
