#pragma once
// The animated card panel of a level-end popup: the picture of the finished board on a pair of
// tilted cards, the level (or day) and the result. Its timeline runs from its first frame; it ends by
// letting the end popup pop its buttons in and by offering the rating prompt or an interstitial.
#include <memory>
#include <vector>

#include "core/di/Inject.h"
#include "core/tasks/Task.h"
#include "engine/scene/ObjectRef.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "ui/popups/BasePopup.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class Text;
} // namespace engine
namespace foundation {
class LocalizationService;
class StandardSetupConfigs;
} // namespace foundation
namespace framework::ads {
class IAdProvider;
}
namespace framework::rating {
class IRatingProvider;
}
namespace level {
class LevelService;
}

namespace screens {

class ConfettiBurst;
class EndGamePopup;

class EndGameSubPopup : public ui::BasePopup {
public:
    static constexpr const char* LevelCompletePlacement = "LevelStartInterstitial.LevelComplete";
    static constexpr float kNarrowScreenAspect = 0.5f;
    static constexpr float kNarrowScreenDrop = 52;

    // Scene settings.
    engine::ObjectRef<engine::CanvasGroup> textsGroup;
    engine::ObjectRef<engine::CanvasGroup> cardGroup;
    engine::ObjectRef<engine::CanvasGroup> backgroundGroup;
    engine::ObjectRef<engine::RectTransform> renderTextureVisual;
    engine::ObjectRef<engine::RectTransform> gameplayVisual;
    engine::ObjectRef<engine::RectTransform> parentRect;
    std::vector<engine::ObjectRef<engine::RectTransform>> cards;
    engine::ObjectRef<engine::Text> levelText;
    engine::ObjectRef<engine::Text> titleText;
    std::vector<engine::ObjectRef<ConfettiBurst>> confetti;

    void Construct(core::Optional<level::LevelService> levelService,
                   core::Optional<foundation::LocalizationService> localizationService,
                   core::Optional<framework::rating::IRatingProvider> ratingProvider,
                   core::Optional<framework::ads::IAdProvider> adProvider,
                   core::Optional<foundation::StandardSetupConfigs> configs);

    void SetEndGamePopup(EndGamePopup* popup);
    EndGamePopup* GetEndGamePopup() const;
    // The rating prompt after a win, else the level-complete interstitial; started, not awaited.
    void ShowInterstitial(bool isSuccessFull);
    const core::Task<void>& InterstitialTask() const { return interstitialTask_; }
    bool HasBegun() const { return begun_; }

protected:
    // Runs once, on the first frame after the panel was made.
    virtual void BeginShow();
    virtual void PlayAnimation() {}

    void InjectPopup(core::DiContainer& container) override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Timeline steps the card panels share; each returns the sequence.
    engine::Sequence AppendCardsIn(engine::Sequence sequence, bool cardsFromZero, float pauseAfterCards);
    engine::Sequence AppendClosingSteps(engine::Sequence sequence, bool withButtons);
    // The cards tilt (7 and -8 degrees), the texts fade in and the title settles from 1.65; the tilt
    // runs with the texts when `joinTilt`; `leading` (may be none) runs first among the texts.
    engine::Sequence AppendCardsTiltAndTexts(engine::Sequence sequence, engine::Ease titleEase, bool joinTilt,
                                             const engine::Tween* leading);
    // The ending of the fail panels: the buttons (or, set to load on by itself, the next level) and the
    // closing interstitial step.
    engine::Sequence AppendFailEnding(engine::Sequence sequence);
    // The end popup's instant play, through its virtual slot.
    void AutoLoadNext();

    std::shared_ptr<level::LevelService> levelService_;
    std::shared_ptr<foundation::LocalizationService> localizationService_;
    std::shared_ptr<foundation::StandardSetupConfigs> configs_;

private:
    core::Task<void> ShowInterstitialAsync(bool isSuccessFull);

    std::shared_ptr<framework::rating::IRatingProvider> ratingProvider_;
    std::shared_ptr<framework::ads::IAdProvider> adProvider_;
    engine::ObjectRef<EndGamePopup> endGamePopup;
    core::Task<void> interstitialTask_;
    bool begun_ = false;
};

} // namespace screens
