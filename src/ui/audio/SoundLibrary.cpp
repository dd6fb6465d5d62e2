#include "ui/audio/SoundLibrary.h"

#include <optional>

#include "core/log/Log.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/synth/SoundBank.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "foundation/root/ContainerInjection.h"
#include "foundation/root/ContentFolder.h"
#include "foundation/root/SceneContext.h"
#include "ui/audio/MusicComponent.h"
#include "ui/audio/SoundComponent.h"

namespace ui {

namespace {
// The bank renders a clip on first request; a bank gone with the library gives none.
std::function<std::shared_ptr<engine::AudioClip>()> ClipFrom(const std::shared_ptr<engine::SoundBank>& bank,
                                                             std::string name) {
    return [weak = std::weak_ptr<engine::SoundBank>(bank), name = std::move(name)] {
        auto strong = weak.lock();
        return strong ? strong->Get(name) : nullptr;
    };
}

// A track is the costliest clip to synthesise (tens of milliseconds, megabytes of samples). Where
// nothing is heard (headless runs, --audio null) it keeps only its length, so the music's times and
// loops stay exact without a sample being made.
std::function<std::shared_ptr<engine::AudioClip>()> TrackFrom(const std::shared_ptr<engine::SoundBank>& bank,
                                                              std::string name) {
    return [weak = std::weak_ptr<engine::SoundBank>(bank), name = std::move(name)] {
        auto strong = weak.lock();
        if (!strong) return std::shared_ptr<engine::AudioClip>();
        const bool silent =
            engine::AudioSystem::ForCurrentLoop().backend().kind() == engine::AudioBackendKind::Null;
        return silent ? strong->Silent(name) : strong->Get(name);
    };
}
} // namespace

void SoundLibrary::Construct(core::Optional<foundation::ContentFolder> content,
                             std::shared_ptr<core::DiContainer> container) {
    content_ = content.Ptr();
    container_ = container;
}

void SoundLibrary::Initialize() {
    if (!content_) {
        core::Log::Warning("SoundLibrary: no content folder; the game plays without sounds");
        bank_ = std::make_shared<engine::SoundBank>();
        return;
    }
    bank_ = std::make_shared<engine::SoundBank>(engine::SoundBank::Load(content_->path));
    // The tracks are the long renders; where they will be heard they are made on workers meanwhile.
    if (engine::AudioSystem::ForCurrentLoop().backend().kind() != engine::AudioBackendKind::Null)
        for (const auto& name : bank_->MusicNames())
            bank_->Prepare(name);
    root_ = &Build(bank_, container_.lock());
}

void SoundLibrary::Dispose() {
    if (auto* root = root_.Get()) engine::Object::Destroy(root);
    root_.Reset();
}

engine::GameObject& SoundLibrary::Build(const std::shared_ptr<engine::SoundBank>& bank,
                                        const std::shared_ptr<core::DiContainer>& container) {
    auto builder = [bank](engine::GameObject& root) {
        for (const auto& name : bank->SoundNames()) {
            auto& object = engine::GameObject::Create(name, root);
            object.AddComponent<engine::AudioSource>().setPlayOnAwake(false);
            auto& sound = object.AddComponent<SoundComponent>();
            sound.soundName = name;
            sound.clipSource = ClipFrom(bank, name);
        }
        for (const auto& name : bank->MusicNames()) {
            auto& object = engine::GameObject::Create(name, root);
            object.AddComponent<engine::AudioSource>().setPlayOnAwake(false);
            auto& music = object.AddComponent<MusicComponent>();
            music.musicName = name;
            music.clipSource = TrackFrom(bank, name);
            // The recipe says whether the track loops.
            if (const auto* recipe = bank->Recipe(name)) music.loop = recipe->loop;
        }
    };
    // The app's own injection of new trees takes the same container.
    std::optional<foundation::SceneContainers::ScopedContainer> scope;
    if (container) scope.emplace(container);
    auto& root = engine::World::Current().Instantiate(builder, nullptr, foundation::InjectFromHook(container),
                                                      ObjectName);
    engine::Object::DontDestroyOnLoad(root);
    return root;
}

} // namespace ui
