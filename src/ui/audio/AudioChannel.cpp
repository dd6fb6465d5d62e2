/*
 * Keeps a list of named audio sources and an on/off switch with an in-memory copy. UseSaveFile
 * fills that copy once, and SetEnabled writes changes through to the save file. The switch is only
 * state here: turning it off stops nothing by itself, so callers read enabled() and use StopAll.
 */
#include "ui/audio/AudioChannel.h"

#include <exception>

#include "core/log/Log.h"
#include "engine/audio/AudioSource.h"
#include "foundation/save/SaveService.h"

namespace ui {

AudioChannel::AudioChannel(std::string enabledKey, std::string owner, std::string kind)
    : enabledKey_(std::move(enabledKey)), owner_(std::move(owner)), kind_(std::move(kind)) {}

void AudioChannel::UseSaveFile(std::shared_ptr<foundation::SaveService> saveService) {
    saveService_ = std::move(saveService);
    if (!saveService_) return;
    try {
        enabled_ = saveService_->Get<bool>(enabledKey_, true);
    } catch (const std::exception& e) {
        core::Log::WarningF("{}: the stored {} switch is unreadable ({}); {} stays on", owner_, kind_,
                            e.what(), kind_);
    }
}

bool AudioChannel::SetEnabled(bool enabled) {
    if (enabled == enabled_) return false;
    enabled_ = enabled;
    if (saveService_) saveService_->Set<bool>(enabledKey_, enabled);
    return true;
}

void AudioChannel::Register(const std::string& name, engine::AudioSource& source,
                            const std::shared_ptr<engine::AudioMixerGroup>& group) {
    if (group) source.setOutputAudioMixerGroup(group);
    // Clearing the old entry of this name first keeps names unique, which lets Find stop at its
    // first match. The replaced source is not stopped.
    std::erase_if(sources_, [&](const Entry& e) { return e.name == name || !e.source; });
    sources_.push_back({name, engine::ObjectRef<engine::AudioSource>(source)});
}

void AudioChannel::Unregister(const std::string& name) {
    std::erase_if(sources_, [&](const Entry& e) { return e.name == name; });
}

engine::AudioSource* AudioChannel::Find(const std::string& name) const {
    for (const auto& entry : sources_)
        if (entry.name == name) return entry.source.Get();
    return nullptr;
}

void AudioChannel::StopAll(const engine::AudioSource* except) {
    for (auto& entry : sources_)
        if (auto* source = entry.source.Get(); source && source != except) source->Stop();
}

} // namespace ui
