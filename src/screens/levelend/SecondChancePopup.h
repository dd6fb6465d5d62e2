#pragma once
// The second-chance popup: after the first loss of a level it offers one more row, for gems or after
// a rewarded video, under a countdown; declining or letting the countdown run out loses the level.
// The outcome goes out once, as SecondChanceButtonClickSignal: a continuation once the popup has
// fully gone, a loss at once.
//
// Taps are ignored from the first choice until the outcome is reported (a tap while the popup fades
// out charges nothing and reports nothing), and the countdown stands still while a choice is in
// progress: a rewarded video that plays cannot time the popup out, and one that did not finish lets
// the countdown go on where it stopped.
#include <memory>

#include "core/di/Inject.h"
#include "core/tasks/Task.h"
#include "engine/scene/ObjectRef.h"
#include "engine/tween/Tween.h"
#include "ui/popups/BasePopup.h"

namespace core {
class SignalBus;
}
namespace economy {
class CurrencyScriptable;
}
namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class Text;
} // namespace engine
namespace foundation {
class StandardSetupConfigs;
}
namespace framework::ads {
class IAdProvider;
}
namespace ui {
class BasePanel;
class DefaultButton;
} // namespace ui

namespace screens {

// Sends the popup's outcome at most once; outlives the popup for a report that waits for it to go.
class SecondChanceOutcome {
public:
    explicit SecondChanceOutcome(std::weak_ptr<core::SignalBus> bus) : bus_(std::move(bus)) {}
    // False when an outcome went out already.
    bool Report(bool canContinue);
    bool Reported() const { return reported_; }

private:
    std::weak_ptr<core::SignalBus> bus_;
    bool reported_ = false;
};

class SecondChancePopup : public ui::BasePopup {
public:
    static constexpr const char* EventPrefix = "RewardVideo.SecondChance";
    static constexpr const char* TweenID = "secondchancepopup";
    static constexpr const char* GemPlacement = "second_chance_popup";

    float disappearTime = 5;
    engine::ObjectRef<engine::CanvasGroup> loseitButtonCg;
    engine::ObjectRef<ui::DefaultButton> loseitButton;
    engine::ObjectRef<engine::Text> timeTmp;
    engine::ObjectRef<engine::Image> timeBar;
    engine::ObjectRef<ui::DefaultButton> rewardedButton;
    engine::ObjectRef<ui::DefaultButton> currencyButton;
    engine::ObjectRef<engine::Text> currencyTMP;
    engine::ObjectRef<engine::GameObject> currencyPanel;
    engine::ObjectRef<ui::BasePanel> currencyContent; // the gem counter shown with the gem offer

    void Construct(core::Optional<core::SignalBus> signalBus, core::Optional<foundation::StandardSetupConfigs> configs,
                   core::Optional<framework::ads::IAdProvider> adProvider);

    // The gem button calls it with false, the rewarded button with true.
    void ClaimButtonClicked(bool isRewarded);
    void LoseButtonClicked();

    bool IsClicked() const { return isClicked; }
    bool IsCountdownRunning() const;
    const std::shared_ptr<SecondChanceOutcome>& Outcome() const { return outcome_; }
    const core::Task<void>& ChoiceTask() const { return choiceTask_; }

protected:
    void InjectPopup(core::DiContainer& container) override;
    void PreAppear() override;
    void PostAppear() override;
    void PreDisappear() override;
    void PostDisappear() override;
    void OnDestroy() override;

private:
    int Price() const;
    void CheckCanPurchase();
    void DecideButton(bool isRewarded);
    void SetTimeTMP();
    void StartCountdown();
    void PauseCountdown();
    void ResumeCountdown();
    void ClosePopup(bool canContinue);
    static core::Task<void> ClosePopupAsync(engine::ObjectRef<SecondChancePopup> self,
                                            std::shared_ptr<SecondChanceOutcome> outcome);
    core::Task<void> WatchRewardedAsync();

    std::shared_ptr<core::SignalBus> _signalBus;
    std::shared_ptr<foundation::StandardSetupConfigs> configs_;
    std::shared_ptr<framework::ads::IAdProvider> adProvider_;
    std::shared_ptr<economy::CurrencyScriptable> gemCurrency;
    std::shared_ptr<SecondChanceOutcome> outcome_;
    engine::Tween countdown_;
    bool isClicked = false;
    core::Task<void> choiceTask_;
    core::Task<void> closeTask_;
};

} // namespace screens
