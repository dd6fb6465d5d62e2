#pragma once
// The reward multiplier of a won level's popup: a pointer sweeps back and forth over a row of labels
// ("x2", "x5", ...); the label under it grows and the piggy share label shows the share times its
// factor. The reward button stops the pointer and plays a rewarded video; a video watched to its
// reward announces the multiplied share (RewardGainSignal). Before the pointer has entered a label
// the factor is 1.
#include <memory>
#include <string>
#include <vector>

#include "core/di/IInjectable.h"
#include "core/di/Inject.h"
#include "core/tasks/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/tween/Tween.h"

namespace core {
class SignalBus;
}
namespace engine {
class RectTransform;
class Text;
} // namespace engine
namespace framework::ads {
class IAdProvider;
}
namespace ui {
class DefaultButton;
}

namespace screens {

class RewardedCoinMultiplier;

class MultiplierHolder : public engine::Component {
public:
    static constexpr float ScaleAmount = 0.25f;
    engine::ObjectRef<engine::Text> tmpText;

    void Init(RewardedCoinMultiplier* multiplier);
    void Highlight();
    void StopHighlight();
    std::int32_t GetMultiplier() const;
    // "x3" gives 3: the text in lower case without its first character, read as a whole number; 1
    // when that is not a number.
    static std::int32_t ParseMultiplier(const std::string& text);

private:
    float _defaultScale = 1;
    engine::ObjectRef<RewardedCoinMultiplier> _rewardedCoinMultiplier;
};

class RewardedCoinMultiplier : public engine::Component, public core::IInjectable {
public:
    static constexpr const char* Placement = "RewardVideo.RewardMultiplier";

    engine::ObjectRef<engine::RectTransform> pointer;
    engine::ObjectRef<ui::DefaultButton> rewardBtn;
    std::vector<engine::ObjectRef<MultiplierHolder>> multiplierHolders;
    float destinationPosX = 275;
    float moveDuration = 1;

    void Construct(core::Optional<core::SignalBus> signalBus, core::Optional<framework::ads::IAdProvider> adProvider);
    void InjectFrom(core::DiContainer& container) override;

    void SetSettings(double piggyGem, engine::Text* rewardText);
    void StartAnimation();
    void StopAnimation();
    void OnRewardPressed();
    void SetCurrentMultiplier(MultiplierHolder* holder);
    void OnRewardedCompleted(bool completed);
    void SetButtonActiveStatus(bool active);

    // The shown amount: the whole part of share x factor, in single precision (12.5 x 5 shows 62).
    static double ShownAmount(double piggyGem, std::int32_t multiplier);
    double RewardedCurrency() const { return _rewardedCurrency; }
    std::int32_t CurrentMultiplier() const;
    const core::Task<void>& RewardTask() const { return rewardTask_; }

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    core::Task<void> ShowRewardedAsync();

    std::shared_ptr<core::SignalBus> _signalBus;
    std::shared_ptr<framework::ads::IAdProvider> adProvider_;
    engine::ObjectRef<MultiplierHolder> _currentMultiplierHolder;
    std::vector<bool> overlapping_;
    double piggyGem_ = 0;
    engine::ObjectRef<engine::Text> _rewardText;
    engine::Tween _moveTweener;
    double _rewardedCurrency = 0;
    bool injected_ = false;
    core::Task<void> rewardTask_;
};

} // namespace screens
