#pragma once
// The won and failed screens. The won menu celebrates (confetti, a bobbing emoji) and 1.75 s into its
// appear reloads the game scene, with the chance of an interstitial; destroying it before then
// cancels the reload. The failed menu shows a bobbing emoji and a random consolation line.
#include <memory>
#include <string>
#include <vector>

#include "core/di/IInjectable.h"
#include "core/di/Inject.h"
#include "engine/scene/ObjectRef.h"
#include "ui/menus/BaseMenu.h"

namespace engine {
class Image;
class ParticleSystem;
class Sprite;
class Text;
} // namespace engine
namespace foundation {
class SceneService;
}

namespace ui {

class GameWonMenu : public BaseMenu, public core::IInjectable {
public:
    static constexpr float SceneReloadDelay = 1.75f;

    std::vector<engine::ObjectRef<engine::ParticleSystem>> conffeties;
    std::vector<std::shared_ptr<engine::Sprite>> emojis;
    engine::ObjectRef<engine::Image> emojiImage;

    void Construct(core::Optional<foundation::SceneService> sceneService);
    void InjectFrom(core::DiContainer& container) override;

protected:
    void PreAppear() override;
    core::Task<void> AppearProgressAsync(core::CancellationToken token) override;
    void PostDisappear() override;
    void OnDestroy() override;

private:
    void KillEmojiTweens();
    std::shared_ptr<foundation::SceneService> _sceneService;
};

class GameFailMenu : public BaseMenu {
public:
    engine::ObjectRef<engine::Text> levelText; // set by its template, never by code
    engine::ObjectRef<engine::Text> consolationText;
    std::vector<std::shared_ptr<engine::Sprite>> emojis;
    engine::ObjectRef<engine::Image> emojiImage;
    std::vector<std::string> consolationTexts;

protected:
    void PreAppear() override;
    void PostDisappear() override;
    void OnDestroy() override;

private:
    void KillEmojiTweens();
};

} // namespace ui
