/*
 * Runs the emoji animations of the two end screens and the won screen's delayed scene reload.
 * PreAppear sets the start pose and launches endless tweens, which both PostDisappear and
 * OnDestroy kill. The tweens are tied to the emoji's transform through their id, so one kill stops
 * them all.
 */
#include "ui/menus/GameEndMenus.h"

#include "core/di/DiContainer.h"
#include "core/tasks/Waits.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "foundation/root/ContainerInjection.h"
#include "foundation/scenes/SceneService.h"
#include "foundation/utils/CollectionHelpers.h"

namespace ui {

namespace {
// Moves between the starting height and local y 25 without end. The id is the transform's address,
// the same one KillEmojiTweens builds.
void Bob(engine::Transform& emoji, float duration) {
    engine::DOLocalMoveY(emoji, 25, duration)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetId(engine::TweenId(&emoji));
}
} // namespace

void GameWonMenu::Construct(core::Optional<foundation::SceneService> sceneService) {
    foundation::TakeIfGiven(_sceneService, sceneService);
}

void GameWonMenu::InjectFrom(core::DiContainer& container) {
    container.Inject(*this);
}

void GameWonMenu::PreAppear() {
    BaseMenu::PreAppear();
    auto* emoji = emojiImage.Get();
    if (emoji) {
        auto& t = emoji->transform();
        // Scale starts at zero so the tween below can pop the emoji up to full size.
        t.setLocalScale({0, 0, 0});
        emoji->setSprite(foundation::GetRandom(emojis));
        t.setLocalRotationZ(15);
    }
    for (auto& particles : conffeties)
        if (auto* p = particles.Get()) p->Play();
    if (!emoji) return;
    auto& t = emoji->transform();
    const engine::TweenId id(&t);
    engine::DOScale(t, 1.0f, 0.25f).SetEase(engine::Ease::OutBack).SetId(id);
    // Starting from the 15 degrees set above, the emoji swings to -15 and back, one second each
    // way.
    engine::DOLocalRotate(t, {0, 0, -15}, 1.0f)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetId(id);
    Bob(t, 0.5f);
}

core::Task<void> GameWonMenu::AppearProgressAsync(core::CancellationToken token) {
    co_await BaseMenu::AppearProgressAsync(token);
    // The token belongs to the appear sequence, so hiding the menu during the delay cancels the
    // reload too. The panel turns visible only after this method ends.
    co_await core::Tasks::Delay(SceneReloadDelay, token);
    if (_sceneService) _sceneService->LoadGameScene(true).Forget();
}

void GameWonMenu::KillEmojiTweens() {
    // The looping tweens never finish by themselves. They are found through the emoji, so nothing
    // is done once it is gone.
    if (auto* emoji = emojiImage.Get()) engine::Tween::Kill(engine::TweenId(&emoji->transform()));
}

void GameWonMenu::PostDisappear() {
    BaseMenu::PostDisappear();
    KillEmojiTweens();
}

void GameWonMenu::OnDestroy() {
    BaseMenu::OnDestroy();
    KillEmojiTweens();
}

void GameFailMenu::PreAppear() {
    BaseMenu::PreAppear();
    if (auto* emoji = emojiImage.Get()) {
        emoji->setSprite(foundation::GetRandom(emojis));
        auto& t = emoji->transform();
        // A killed bob leaves the emoji wherever it was, so the pose is reset before a new one
        // starts.
        t.setLocalPosition({0, 0, 0});
        t.setLocalScale({1, 1, 1});
        Bob(t, 1.0f);
    }
    if (auto* text = consolationText.Get()) text->setText(foundation::GetRandom(consolationTexts));
}

void GameFailMenu::KillEmojiTweens() {
    if (auto* emoji = emojiImage.Get()) engine::Tween::Kill(engine::TweenId(&emoji->transform()));
}

void GameFailMenu::PostDisappear() {
    BaseMenu::PostDisappear();
    KillEmojiTweens();
}

void GameFailMenu::OnDestroy() {
    BaseMenu::OnDestroy();
    KillEmojiTweens();
}

} // namespace ui
