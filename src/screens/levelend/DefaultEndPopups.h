#pragma once
// The level-end popups of a numbered level. After a win the card shows the score, the level's cups
// (the league score) fly to the cup counter and the piggy bank's share of the won level flies to the
// piggy counter (once the bank is unlocked; a full bank bounces the pieces without changing its
// value), the reward multiplier is offered when it is switched on, and the first share pays its gems
// once. After a loss the card reveals the target word and names the level to try again.
#include <memory>
#include <string>

#include "core/di/Inject.h"
#include "core/events/Subscription.h"
#include "core/tasks/Task.h"
#include "economy/flow/DistortedMovementSettings.h"
#include "foundation/config/PiggyBankSettings.h"
#include "engine/scene/ObjectRef.h"
#include "screens/levelend/EndGamePopup.h"
#include "screens/levelend/EndGameSubPopup.h"

namespace board {
class TargetWordDemonstrator;
}
namespace economy {
class CurrencyScriptable;
}
namespace engine {
class CanvasGroup;
class GameObject;
class RectTransform;
class Text;
} // namespace engine
namespace level {
class DefaultLevel;
}

namespace screens {

class RewardedCoinMultiplier;
struct RewardGainSignal;

class DefaultSuccessPopup : public EndGamePopup {
public:
    engine::ObjectRef<engine::RectTransform> buttonsParent;
    engine::ObjectRef<engine::RectTransform> piggyCurrencyPanel;

    void OnInstantPlayButtonClicked() override;
    void OnHomeButtonClicked() override;

protected:
    void PreAppear() override;

private:
    bool MultiplierOn() const;
    core::Task<void> CreateCoinAnimationTask(bool home);
    core::Task<void> coinTask_;
};

class DefaultSuccessSubPopup : public EndGameSubPopup {
public:
    static constexpr const char* Placement = "default_success_popup";
    static constexpr const char* SharePlacement = "default_success_share_button";
    static constexpr float kArrivalLimitSeconds = 5;

    engine::ObjectRef<engine::RectTransform> reward;
    engine::ObjectRef<engine::RectTransform> cupReward;
    engine::ObjectRef<engine::RectTransform> gemReward;
    engine::ObjectRef<engine::GameObject> freeGemBadge;
    engine::ObjectRef<engine::GameObject> piggyGemVisual;
    engine::ObjectRef<engine::GameObject> piggyParent;
    engine::ObjectRef<engine::RectTransform> cupIcon;
    engine::ObjectRef<engine::RectTransform> gemIcon;
    engine::ObjectRef<engine::Text> scoreText;
    engine::ObjectRef<engine::Text> piggyGemText;
    engine::ObjectRef<engine::Text> freeGemText;
    engine::ObjectRef<engine::Text> yourRewardsText;
    engine::ObjectRef<engine::CanvasGroup> rewardTitleGroup;
    engine::ObjectRef<engine::CanvasGroup> cupRewardGroup;
    engine::ObjectRef<engine::CanvasGroup> gemRewardGroup;
    engine::ObjectRef<engine::CanvasGroup> multiplierGroup;
    engine::ObjectRef<RewardedCoinMultiplier> multiplier;

    // The piggy gems of this popup: granted once, by the timeline, the multiplier or the navigation.
    core::Task<void> StartCoinAnimation(double currency);
    void OnShareButtonClicked();
    bool HasCurrencyGained() const { return _hasCurrencyGained; }
    bool IsPiggyUnlocked() const;
    bool IsPiggyFull() const;
    bool IsRewardCurrencyMultiplierActive() const;

protected:
    void InjectPopup(core::DiContainer& container) override;
    void BeginShow() override;
    void PlayAnimation() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void SetMultiplierSettings();
    void CloseMultiplier();
    void GiveCurrencies(engine::Sequence& sequence);
    void OnRewardGain(const RewardGainSignal& signal);
    level::DefaultLevel* Level() const;
    foundation::PiggyBankSettings Piggy() const;

    std::shared_ptr<core::SignalBus> signalBus_;
    std::shared_ptr<cloud::IUserController> userController_;
    std::shared_ptr<economy::CurrencyScriptable> cups_;
    std::shared_ptr<economy::CurrencyScriptable> gems_;
    std::shared_ptr<economy::CurrencyScriptable> piggyGems_;
    economy::DistortedMovementSettings piggySettings_;
    economy::DistortedMovementSettings cupSettings_;
    bool _hasCurrencyGained = false;
    bool multiplierClosed_ = false;
    core::Task<void> coinTask_;
};

class DefaultFailPopup : public EndGamePopup {
public:
    engine::ObjectRef<engine::RectTransform> buttonsParent;

protected:
    void PreAppear() override;
};

class DefaultFailSubPopup : public EndGameSubPopup {
public:
    engine::ObjectRef<engine::RectTransform> targetWordPivot;
    engine::ObjectRef<engine::Text> targetWordText;

protected:
    void InjectPopup(core::DiContainer& container) override;
    void BeginShow() override;
    void PlayAnimation() override;
    void OnDestroy() override;

private:
    std::shared_ptr<board::TargetWordDemonstrator> targetWordDemonstrator_;
};

} // namespace screens
