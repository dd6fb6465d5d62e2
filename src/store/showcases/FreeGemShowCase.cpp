/*
 * Runs the claim cycle of the free gem tile. CheckClaimState derives the state from two stored
 * values, the profile's target time and the claimed flag, and sets the buttons and the pulse to
 * match. A free claim sets the flag, a rewarded claim moves the target ahead, and Update drives
 * the countdown that ends the cooldown. Startup waits for the server time first, since GetUserDate
 * uses it to judge the device clock. The coroutines hold a reference to the tile and test it after
 * each wait they survive.
 */
#include "store/showcases/FreeGemShowCase.h"

#include <cstdlib>

#include <fmt/format.h>

#include "ads/IAdProvider.h"
#include "cloud/ITimeController.h"
#include "cloud/IUserController.h"
#include "cloud/User.h"
#include "core/di/DiContainer.h"
#include "core/json/Json.h"
#include "core/log/Log.h"
#include "core/signals/SignalBus.h"
#include "core/tasks/Settle.h"
#include "core/tasks/Waits.h"
#include "core/time/DeviceClock.h"
#include "economy/currency/CurrencyScriptable.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TransformTweens.h"
#include "facade/gateway/IKorvelFrameworkGateway.h"
#include "foundation/data/DataService.h"
#include "foundation/localization/LocaleChangedSignal.h"
#include "foundation/locator/KorvelFrameworkWrapper.h"
#include "foundation/root/ContainerInjection.h"
#include "ui/buttons/BaseButton.h"

namespace store {

namespace {
const char* StateName(ClaimState state) {
    switch (state) {
    case ClaimState::Free: return "Free";
    case ClaimState::Rewarded: return "Rewarded";
    case ClaimState::Claimed: return "Claimed";
    }
    return "Free";
}
} // namespace

void FreeGemShowCase::Construct(core::Optional<cloud::ITimeController> timeController,
                                core::Optional<cloud::IUserController> userController,
                                core::Optional<foundation::DataService> dataService,
                                core::Optional<framework::IKorvelFrameworkGateway> gateway,
                                std::shared_ptr<core::DiContainer> container) {
    foundation::TakeIfGiven(_timeController, timeController);
    foundation::TakeIfGiven(_userController, userController);
    foundation::TakeIfGiven(_dataService, dataService);
    foundation::TakeIfGiven(gateway_, gateway);
    // Held weakly, so the tile does not keep the container alive; GemCurrency locks it for each
    // lookup.
    if (container) container_ = container;
}

void FreeGemShowCase::InjectFrom(core::DiContainer& container) {
    BaseShowCase::InjectFrom(container);
    // The base passes this object as a BaseShowCase; this second call passes it as its own type,
    // for the services taken by the Construct above.
    container.Inject(*this);
}

void FreeGemShowCase::Awake() {
    BaseShowCase::Awake();
    if (auto* button = freeButton.Get()) clicks_ += button->OnPointerClickEvent().Add([this] { OnFreeClaimButtonPressed(); });
    if (auto* button = rewardedButton.Get())
        clicks_ += button->OnPointerClickEvent().Add([this] { OnRewardedClaimButtonPressed(); });
    if (auto* button = lockedButton.Get()) clicks_ += button->OnPointerClickEvent().Add([this] { OnLockedClaimButtonPressed(); });
}

void FreeGemShowCase::Init() {
    if (freeGemShowCaseData) ShowKeyed(backgroundTypeDetails, freeGemShowCaseData->GetBackgroundType());
    auto configs = foundation::KorvelFrameworkWrapper::Configs();
    const bool outlined = configs ? configs->Data()->FreeGemSettings().isOutlineActive : true;
    if (auto* object = outline.Get()) object->SetActive(outlined);
}

void FreeGemShowCase::Start() {
    BaseShowCase::Start();
    start_ = StartAsync();
}

core::Task<void> FreeGemShowCase::StartAsync() {
    engine::ObjectRef<FreeGemShowCase> self(this);
    if (_timeController) {
        auto fetching = _timeController->GetServerTime();
        // Settle turns a failed fetch into a result that can be tested, so startup goes on after a
        // failure and GetUserDate then relies on the device clock alone.
        auto fetched = co_await core::Tasks::Settle(std::move(fetching));
        if (!self) co_return;
        if (fetched) _serverTime = fetched.Value();
        else core::Log::WarningF("FreeGemShowCase: no server time: {}", fetched.ErrorText());
    }
    CheckClaimState();
    _targetTicks = TargetTicks();
    // From here on Update may run the countdown; frames that pass during the fetch skip it.
    started_ = true;
    if (SignalBus && SignalBus->IsDeclared<foundation::LocaleChangedSignal>())
        localeChanged_ = SignalBus->Subscribe<foundation::LocaleChangedSignal>([this] { CheckClaimState(); });
}

void FreeGemShowCase::OnDestroy() {
    // The pulse loops without end and carries this pointer as its id, so it has to be stopped
    // before the tile goes.
    engine::Tween::Kill(this);
    localeChanged_.Reset();
    clicks_.Reset();
    BaseShowCase::OnDestroy();
}

void FreeGemShowCase::Update() {
    BaseShowCase::Update();
    if (started_) ShowCountDown();
}

std::int32_t FreeGemShowCase::FreeGemAmount() const {
    auto configs = foundation::KorvelFrameworkWrapper::Configs();
    return configs ? configs->Data()->FreeGemAmount() : 50;
}

std::int32_t FreeGemShowCase::FreeGemActivateMinute() const {
    auto configs = foundation::KorvelFrameworkWrapper::Configs();
    return configs ? configs->Data()->FreeGemActivateMinute() : 60;
}

std::int64_t FreeGemShowCase::TargetTicks() const {
    auto user = _userController ? _userController->User() : nullptr;
    // Without a user the target is 0, which lies in the past, so no cooldown applies.
    return user ? user->TargetFreeGemDate().ticks : 0;
}

foundation::ServerTime::Date FreeGemShowCase::GetUserDate() const {
    const auto local = core::DeviceClock::Current().localNow();
    if (!_serverTime) return local;
    const auto server = _serverTime->ServerDate();
    // The gap is absolute, so a clock that runs ahead is treated like one that runs behind. A
    // device 14 hours from the server keeps its local time; one exactly 25 hours away gets the
    // server's date.
    const auto apart = local > server ? local - server : server - local;
    return apart < std::chrono::hours(25) ? local : server;
}

std::int64_t FreeGemShowCase::ElapsedTicks() const {
    // This is the time left: positive while the target lies ahead, negative once it has passed. It
    // uses the target cached by StartAsync and StartTimer, not a fresh read of the profile.
    return _targetTicks - foundation::ServerTime::ToTicks(GetUserDate());
}

economy::CurrencyScriptable* FreeGemShowCase::GemCurrency() const {
    auto container = container_.lock();
    auto gems = container ? container->TryResolve<economy::CurrencyScriptable>(foundation::CurrencyID::GemID) : nullptr;
    return gems.get();
}

void FreeGemShowCase::SetGemAmount() {
    // The label and both claims use this one cached number, so the payout matches the amount on
    // the tile.
    _gemAmount = FreeGemAmount();
    if (auto* label = gemAmountTMP.Get()) label->setText("x" + std::to_string(_gemAmount));
}

void FreeGemShowCase::SetClaimState(ClaimState state) {
    // The signal goes out only on a change. The field starts as Free, so a first check that finds
    // Free sends nothing.
    if (state == _currentClaimState) return;
    _currentClaimState = state;
    if (SignalBus) SignalBus->TryFire(economy::StoreFreeGemStatusChangedSignal{state});
}

void FreeGemShowCase::UpdateButtonState() {
    if (auto* button = freeButton.Get()) button->gameObject().SetActive(_currentClaimState == ClaimState::Free);
    if (auto* button = rewardedButton.Get()) button->gameObject().SetActive(_currentClaimState == ClaimState::Rewarded);
    if (auto* button = lockedButton.Get()) button->gameObject().SetActive(_currentClaimState == ClaimState::Claimed);
}

void FreeGemShowCase::CheckClaimState() {
    // The old pulse is stopped and the scales are put back to 1 first, so repeated checks neither
    // stack pulses nor start one from a shrunken size.
    engine::Tween::Kill(this, true);
    for (auto* visual : {freeButtonVisual.Get(), rewardedButtonVisual.Get(), lockedButtonVisual.Get()})
        if (visual) visual->transform().setLocalScale({1, 1, 1});
    SetGemAmount();
    const std::int64_t now = foundation::ServerTime::ToTicks(GetUserDate());
    const std::int64_t target = TargetTicks();
    const bool claimed = _dataService && _dataService->IsFreeGemsClaimed();
    // The target outranks the flag: while it lies ahead the state is Claimed, whatever the flag
    // says. Once it is reached, a set flag gives Rewarded and a clear one gives Free.
    if (now < target || claimed) {
        SetClaimState(now < target ? ClaimState::Claimed : ClaimState::Rewarded);
        UpdateButtonState();
    } else {
        SetClaimState(ClaimState::Free);
        UpdateButtonState();
        // With -1 loops in Yoyo mode the visual shrinks to 95% in 0.4 seconds, grows back in the
        // next 0.4 and repeats until it is killed by its id.
        if (auto* visual = freeButtonVisual.Get())
            engine::DOScale(visual->transform(), 0.95f, 0.4f)
                .SetLoops(-1, engine::LoopType::Yoyo)
                .SetEase(engine::Ease::InOutSine)
                .SetId(this);
    }
    core::Log::InfoF("Claim state is: {}", StateName(_currentClaimState));
}

void FreeGemShowCase::OnFreeClaimButtonPressed() {
    // Both claim handlers share this flag, so a claim in progress blocks the other button as well
    // as a second tap.
    if (_isClicked) return;
    _isClicked = true;
    // Set before FreeClaim runs, because its CheckClaimState reads the flag to move the tile on to
    // Rewarded.
    if (_dataService) _dataService->SetIsFreeGemsClaimed(true);
    claim_ = FreeClaim();
}

core::Task<void> FreeGemShowCase::FreeClaim() {
    engine::ObjectRef<FreeGemShowCase> self(this);
    co_await core::Tasks::DelayFrame(3);
    if (!self) co_return;
    CheckClaimState();
    const std::int32_t amount = _gemAmount;
    auto* gems = GemCurrency();
    if (!gems) {
        _isClicked = false;
        co_return;
    }
    // Taps stay blocked until this callback runs. It captures the reference and the amount by
    // value, so it does not depend on the tile still being there.
    gems->AddCurrency(amount, transform(), {}, [self, amount] {
        if (self) self->_isClicked = false;
        core::Log::InfoF("{} gem collected!", amount);
    }, 0, false, FreePlacement);
}

void FreeGemShowCase::OnRewardedClaimButtonPressed() {
    if (_isClicked) return;
    _isClicked = true;
    claim_ = RewardedClaim();
}

core::Task<void> FreeGemShowCase::RewardedClaim() {
    engine::ObjectRef<FreeGemShowCase> self(this);
    // An injected gateway is preferred; the global one is the fallback.
    auto gateway = gateway_ ? gateway_ : foundation::KorvelFrameworkWrapper::KorvelFrameworkGateway();
    auto ads = gateway ? gateway->Services().Ad() : nullptr;
    if (!ads) {
        _isClicked = false;
        co_return;
    }
    auto showing = ads->ShowRewarded(PlacementID, core::Json());
    // An ad that fails keeps the tile waiting until it is built again.
    const bool earned = co_await showing;
    if (!self) co_return;
    // Payment and cooldown both hang on the ad's result. When it is false the tile stays in
    // Rewarded and only the tap block is lifted.
    if (earned) {
        if (auto* gems = GemCurrency()) gems->AddCurrency(_gemAmount, transform(), {}, {}, 0, false, RewardedPlacement);
        core::Log::InfoF("{} gem collected!", _gemAmount);
        StartTimer();
    }
    _isClicked = false;
}

void FreeGemShowCase::StartTimer() {
    // With 60 minutes, a claim at 14:00 sets the target to 15:00. The target is read back right
    // after a write that is not awaited, so the switch to Claimed relies on the user's date having
    // changed by then.
    const auto target = GetUserDate() + std::chrono::minutes(FreeGemActivateMinute());
    if (_userController) _userController->SetTargetFreeGemClaimDate(foundation::ServerTime::ToTicks(target)).Forget();
    _targetTicks = TargetTicks();
    CheckClaimState();
}

void FreeGemShowCase::ShowCountDown() {
    if (_currentClaimState != ClaimState::Claimed) return;
    const auto now = GetUserDate();
    const std::int64_t target = TargetTicks();
    if (foundation::ServerTime::ToTicks(now) < target) {
        // With 3900 seconds left, 3900 / 3600 gives 1 hour and 65 % 60 gives 5 minutes, shown as
        // 01 and 05. Seconds are dropped, so the last minute reads 00 and 00.
        const std::int64_t left = ElapsedTicks() / TicksPerSecond;
        const auto hours = (left / 3600) % 24;
        const auto minutes = (left / 60) % 60;
        auto text = [this](const char* key) { return Localized(key); };
        if (auto* label = countDownTMP.Get())
            label->setText(fmt::format("{:02}{} {:02}{}", hours, text("hour-h"), minutes, text("minute-m")));
        return;
    }
    // The cooldown is over. A target one second in the past and a cleared flag make the check
    // below yield Free, so both writes must precede it. Leaving Claimed also keeps this branch
    // from running again on the next frame.
    if (_userController)
        _userController->SetTargetFreeGemClaimDate(foundation::ServerTime::ToTicks(now - std::chrono::seconds(1))).Forget();
    if (_dataService) _dataService->SetIsFreeGemsClaimed(false);
    CheckClaimState();
}

} // namespace store
