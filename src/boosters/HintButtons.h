#pragma once
// The hint buttons: a base that spends one hint (or sends the player to the store and tries again
// after a successful free-booster offer) and can give a hint for a rewarded ad; and the timed button
// that appears over a hidden cell of the target row when the player has not guessed or taken a hint
// for a while, paid with a hint or, without one, the hint booster's gem price. HintButtonCreator runs
// the timer from the configured list of appearances; the settings switch turns it on and off.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/boosters/HintButtonData.h"
#include "core/IDisposable.h"
#include "core/di/Inject.h"
#include "core/di/Lifecycle.h"
#include "core/events/Subscription.h"
#include "core/signals/SignalBus.h"
#include "core/tasks/Cancellation.h"
#include "core/tasks/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace board {
class TargetWordDemonstrator;
struct BoosterUseAttemptSignal;
struct LetterDisclosed;
} // namespace board
namespace engine {
class Button;
class Image;
class RectTransform;
} // namespace engine
namespace foundation {
class DataService;
}
namespace framework::ads {
class IAdProvider;
}

namespace boosters {

class BoosterWallet;

class BaseHintButton : public engine::Component {
public:
    static constexpr int kRetryFrames = 5;
    std::string PlacementID = "RewardVideo.DefaultHint";
    std::int32_t overwrittenIndex = -1;

    void Construct(std::shared_ptr<core::SignalBus> signalBus, std::shared_ptr<BoosterWallet> wallet,
                   core::Optional<framework::ads::IAdProvider> adProvider);

    virtual void UseHint(std::function<void(bool)> callBack);
    void FireClickSignal();
    void GiveHintWithCount(std::function<void(bool)> callBack);
    core::Task<void> GiveHintWithRewarded();
    bool IsWaitingForOffer() const { return static_cast<bool>(useAttempt_); }

protected:
    core::Task<void> ShowStorePopup(std::function<void(bool)> callBack);

    std::shared_ptr<core::SignalBus> signalBus_;
    std::shared_ptr<BoosterWallet> wallet_;
    std::shared_ptr<framework::ads::IAdProvider> adProvider_;
    bool _isClicked = false;

private:
    void OnHintUseAttempted(const board::BoosterUseAttemptSignal& signal);
    core::Subscription useAttempt_;
};

class BaseAppearingHintButton : public BaseHintButton {
public:
    engine::ObjectRef<engine::GameObject> visual;

    const std::string& ID() const { return _id; }
    virtual void Appear(const board::HintButtonData& data);
    virtual void Disappear();
    void StopTimer();
    bool IsShown() const { return shown_; }

protected:
    void OnDisable() override { StopTimer(); }

    std::string _id = "dummy";
    board::HintButtonData _data;
    bool shown_ = false;

private:
    std::optional<core::CancellationTokenSource> cancellationTokenSource;
};

// The timed button over a hidden cell of the target row.
class TwdAppearingHintButton : public BaseAppearingHintButton {
public:
    static constexpr const char* placementID = "RewardVideo.SubBoardHint";
    static constexpr const char* buttonID = "SubBoardHint";

    engine::ObjectRef<engine::RectTransform> pivot;
    engine::ObjectRef<engine::Image> progressBar;
    engine::ObjectRef<engine::Image> lightBulbOn;
    engine::ObjectRef<engine::Button> button;

    void SetTargetRow(std::shared_ptr<board::TargetWordDemonstrator> row) { targetWordDemonstrator = std::move(row); }
    void Appear(const board::HintButtonData& data) override;
    void Disappear() override;
    void UseHint(std::function<void(bool)> callBack) override;
    void Clicked();

protected:
    void OnEnable() override;

private:
    void OnSubBoardDisclosed(const board::LetterDisclosed& signal);

    std::shared_ptr<board::TargetWordDemonstrator> targetWordDemonstrator;
};

class HintButtonCreator : public core::IInitializable, public core::IDisposable {
public:
    using Inject = core::Deps<core::SignalBus, core::Optional<foundation::DataService>>;
    HintButtonCreator(std::shared_ptr<core::SignalBus> signalBus, std::shared_ptr<foundation::DataService> dataService);

    // The appearing buttons of the level scene (set by its builder).
    void SetButtons(std::vector<engine::ObjectRef<BaseAppearingHintButton>> buttons) {
        _appearingHintButtons = std::move(buttons);
    }
    void Initialize() override;
    void Dispose() override;
    void StartTimer();
    void StopTimer();
    void ResetTimer();
    // The entry whose index is `index`, else the first; none without a configured list.
    std::optional<board::HintButtonData> GetData(std::int32_t index) const;
    void HideAllAppearingHints();
    std::int32_t ShowIndex() const { return showIndex; }
    bool IsRunning() const { return isEnable; }

private:
    core::Task<void> Cycle(core::CancellationToken token);
    void Switch(bool on);
    void Subscribe();
    void HideLastShown();
    BaseAppearingHintButton* ButtonFor(const std::string& id) const;

    std::int32_t showIndex = 0;
    std::optional<core::CancellationTokenSource> cancellationTokenSource;
    std::vector<engine::ObjectRef<BaseAppearingHintButton>> _appearingHintButtons;
    std::shared_ptr<foundation::DataService> _dataService;
    std::shared_ptr<core::SignalBus> _signalBus;
    bool isEnable = false;
    core::Subscription switch_;
    core::Subscriptions play_;
};

} // namespace boosters
