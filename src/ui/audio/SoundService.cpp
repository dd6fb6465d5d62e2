/*
 * Keeps a list of references to sound components and turns calls by name into calls on them. Add
 * and Remove maintain that list, Get searches it in registration order, and Has and Play go
 * through Get. The bulk calls walk a copy taken by SoundList. The on or off state lives in a saved
 * switch, which needs Construct to give it the save service.
 */
#include "ui/audio/SoundService.h"

#include <algorithm>

#include "core/log/Log.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "foundation/save/SaveService.h"

namespace ui {

void SoundService::Construct(core::Optional<Settings> settings,
                             core::Optional<foundation::SaveService> saveService) {
    // Without settings the default-made object stays, so SoundMixerGroup can read through
    // settings_ without a null check.
    if (settings) settings_ = settings.Ptr();
    enabled_.UseSaveFile(saveService.Ptr());
}

void SoundService::SetSoundEnabled(bool enabled) {
    enabled_.Set(enabled);
    OnSoundStatusChanged.Invoke(enabled);
    if (!enabled) StopAll();
}

void SoundService::Add(SoundComponent& sound) {
    // References whose component is gone are dropped on every change of the list, so dead entries
    // do not pile up.
    std::erase_if(soundList_, [](const auto& ref) { return !ref; });
    for (const auto& ref : soundList_)
        if (ref.Get() == &sound) return;
    // Asked before the new entry goes in; afterwards the lookup would find the sound itself and
    // warn each time.
    if (Has(sound.soundName)) core::Log::Warning("Multiple sound items added: " + sound.soundName);
    soundList_.emplace_back(sound);
}

void SoundService::Remove(SoundComponent& sound) {
    std::erase_if(soundList_, [&](const auto& ref) { return !ref || ref.Get() == &sound; });
}

bool SoundService::Has(const std::string& name) const {
    return Get(name) != nullptr;
}

SoundComponent* SoundService::Get(const std::string& name) const {
    const std::string wanted = TrimSoundName(name);
    for (const auto& ref : soundList_)
        if (auto* sound = ref.Get(); sound && TrimSoundName(sound->soundName) == wanted) return sound;
    return nullptr;
}

void SoundService::Play(const std::string& name) {
    if (auto* sound = Get(name)) sound->Play();
}

SoundComponent& SoundService::Register(const std::string& name, engine::AudioSource& source) {
    // Read first, because SetDefaults writes the component's fields to the source and would
    // replace these values.
    const auto clip = source.clip();
    const float volume = source.volume(), pitch = source.pitch();
    const bool loop = source.loop();
    auto* sound = source.GetComponent<SoundComponent>();
    if (!sound) sound = &source.gameObject().AddComponent<SoundComponent>();
    sound->soundName = name;
    sound->clips.clear();
    if (clip) sound->clips.push_back(clip);
    sound->volume = volume;
    sound->pitch = pitch;
    sound->loop = loop;
    // shared_from_this throws std::bad_weak_ptr when no shared_ptr owns the service.
    sound->Construct(core::Optional<SoundService>(shared_from_this()));
    sound->SetDefaults();
    // Add skips a component already listed, so registering the same source again leaves one entry.
    if (sound->isActiveAndEnabled()) Add(*sound);
    return *sound;
}

std::vector<SoundComponent*> SoundService::SoundList() const {
    std::vector<SoundComponent*> live;
    for (const auto& ref : soundList_)
        if (auto* sound = ref.Get()) live.push_back(sound);
    return live;
}

void SoundService::StopAll() {
    for (auto* sound : SoundList())
        sound->Stop();
}

void SoundService::PauseAll() {
    for (auto* sound : SoundList())
        sound->Pause();
}

void SoundService::UnPauseAll() {
    for (auto* sound : SoundList())
        sound->UnPause();
}

void SoundService::TransitionToSnapshot(const std::shared_ptr<engine::AudioMixerSnapshot>& snapshot,
                                        float duration) {
    if (snapshot) snapshot->TransitionTo(duration);
}

} // namespace ui
