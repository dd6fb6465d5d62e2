#pragma once
// Puts the game's sounds and music tracks into the running game: one sound component per sound and
// one track per music recipe of content/audio/sounds.json, on objects that live for the app's life,
// injected from the container that made the library, so they register with its sound and music
// services. Clips are rendered from their recipes on first play; the music tracks, the long renders,
// on worker threads from the start where they will be heard, and not at all for a silent output.
#include <memory>

#include "core/di/DiContainer.h"
#include "core/di/Inject.h"
#include "core/di/Lifecycle.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class GameObject;
class SoundBank;
} // namespace engine
namespace foundation {
struct ContentFolder;
}

namespace ui {

class SoundLibrary : public core::IInitializable, public core::IDisposable {
public:
    static constexpr const char* ObjectName = "SoundLibrary";

    // Without a content folder the game plays without sounds.
    void Construct(core::Optional<foundation::ContentFolder> content,
                   std::shared_ptr<core::DiContainer> container);
    void Initialize() override;
    void Dispose() override;

    // The bank the components take their clips from (null before Initialize).
    const std::shared_ptr<engine::SoundBank>& bank() const { return bank_; }
    engine::GameObject* root() const { return root_.Get(); }

    // Makes the objects for `bank` now, injected from `container`.
    static engine::GameObject& Build(const std::shared_ptr<engine::SoundBank>& bank,
                                     const std::shared_ptr<core::DiContainer>& container);

private:
    std::shared_ptr<foundation::ContentFolder> content_;
    std::weak_ptr<core::DiContainer> container_;
    std::shared_ptr<engine::SoundBank> bank_;
    engine::ObjectRef<engine::GameObject> root_;
};

} // namespace ui
