#pragma once
// The store tile that gives gems without payment, in a cycle: a free claim, then a claim for a rewarded
// ad, then a cooldown with a countdown, then free again. The free-claim flag (save file) and the end of
// the cooldown (the profile) outlive the tile; only a countdown that runs out while shown clears the flag.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/events/Subscription.h"
#include "core/tasks/Task.h"
#include "foundation/locator/ServerTime.h"
#include "store/StoreSignals.h"
#include "store/showcases/BaseShowCase.h"

namespace cloud {
class ITimeController;
class IUserController;
} // namespace cloud
namespace engine {
class Text;
}
namespace foundation {
class DataService;
}
namespace framework {
class IKorvelFrameworkGateway;
}
namespace economy {
class CurrencyScriptable;
}
namespace ui {
class DefaultButton;
}

namespace store {

class FreeGemShowCase : public BaseShowCase {
public:
    static constexpr const char* PlacementID = "RewardVideo.FreeGemStore";
    static constexpr const char* FreePlacement = "free_gem_showcase_free";
    static constexpr const char* RewardedPlacement = "free_gem_showcase";
    static constexpr std::int64_t TicksPerSecond = 10'000'000;

    engine::ObjectRef<engine::Text> gemAmountTMP;
    engine::ObjectRef<engine::Text> countDownTMP;
    engine::ObjectRef<engine::GameObject> outline;
    engine::ObjectRef<ui::DefaultButton> freeButton;
    engine::ObjectRef<ui::DefaultButton> rewardedButton;
    engine::ObjectRef<ui::DefaultButton> lockedButton;
    engine::ObjectRef<engine::GameObject> freeButtonVisual;
    engine::ObjectRef<engine::GameObject> rewardedButtonVisual;
    engine::ObjectRef<engine::GameObject> lockedButtonVisual;
    std::vector<KeyedVisual> backgroundTypeDetails;

    void Construct(core::Optional<cloud::ITimeController> timeController,
                   core::Optional<cloud::IUserController> userController,
                   core::Optional<foundation::DataService> dataService,
                   core::Optional<framework::IKorvelFrameworkGateway> gateway, std::shared_ptr<core::DiContainer> container);
    void InjectFrom(core::DiContainer& container) override;

    void CastData() override { freeGemShowCaseData = std::dynamic_pointer_cast<FreeGemShowCaseData>(ShowCaseData); }
    void Init() override;

    ClaimState CurrentClaimState() const { return _currentClaimState; }
    bool IsClicked() const { return _isClicked; }
    void OnFreeClaimButtonPressed();
    void OnRewardedClaimButtonPressed();
    void OnLockedClaimButtonPressed() {}
    void CheckClaimState();
    // The device's local time, unless it lies 25 hours or more from the server's date fetched at start.
    foundation::ServerTime::Date GetUserDate() const;
    std::int64_t ElapsedTicks() const;

    std::shared_ptr<FreeGemShowCaseData> freeGemShowCaseData;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::int32_t FreeGemAmount() const;
    std::int32_t FreeGemActivateMinute() const;
    std::int64_t TargetTicks() const;
    void SetGemAmount();
    void SetClaimState(ClaimState state);
    void UpdateButtonState();
    void StartTimer();
    void ShowCountDown();
    core::Task<void> StartAsync();
    core::Task<void> FreeClaim();
    core::Task<void> RewardedClaim();
    economy::CurrencyScriptable* GemCurrency() const;

    std::shared_ptr<cloud::ITimeController> _timeController;
    std::shared_ptr<cloud::IUserController> _userController;
    std::shared_ptr<foundation::DataService> _dataService;
    std::shared_ptr<framework::IKorvelFrameworkGateway> gateway_;
    std::weak_ptr<core::DiContainer> container_;
    std::int32_t _gemAmount = 0;
    bool _isClicked = false;
    bool started_ = false;
    std::int64_t _targetTicks = 0;
    std::shared_ptr<foundation::ServerTime> _serverTime;
    ClaimState _currentClaimState = ClaimState::Free;
    core::Subscription localeChanged_;
    core::Subscriptions clicks_;
    core::Task<void> start_;
    core::Task<void> claim_;
};

} // namespace store
