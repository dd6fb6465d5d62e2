/*
 * Runs the hint buttons: spending a hint or gems on a click, opening the store when the player has
 * too little, and showing timed buttons over the target word. HintButtonCreator loops through
 * Cycle, which waits, calls Appear on the button whose ID matches the configuration entry, moves
 * showIndex on and starts again; board signals restart, pause or end that loop. A shown button
 * runs a separate timer of its own and hides when it ends. Timers are stopped by cancelling their
 * token source, and coroutines that outlast a button reach it through an ObjectRef checked after
 * each wait.
 */
#include "boosters/HintButtons.h"

#include <fmt/format.h>

#include "ads/IAdProvider.h"
#include "board/BoardSignals.h"
#include "board/TargetWordDemonstrator.h"
#include "boosters/BoosterWallet.h"
#include "core/log/Log.h"
#include "core/tasks/Settle.h"
#include "core/tasks/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/data/DataService.h"
#include "foundation/locator/KorvelFrameworkWrapper.h"

namespace boosters {

namespace {

core::Task<void> Wait(double seconds, core::CancellationToken token) {
    co_await core::Tasks::Delay(seconds, token);
}

} // namespace

// Base hint button.

void BaseHintButton::Construct(std::shared_ptr<core::SignalBus> signalBus, std::shared_ptr<BoosterWallet> wallet,
                               core::Optional<framework::ads::IAdProvider> adProvider) {
    signalBus_ = std::move(signalBus);
    wallet_ = std::move(wallet);
    adProvider_ = adProvider;
}

// When a guard turns the click down, callBack is not called at all. With no hints left it is
// handed to the store path and gets the purchase result; otherwise one hint is spent and it gets
// true.
void BaseHintButton::UseHint(std::function<void(bool)> callBack) {
    if (_isClicked || !wallet_ || !wallet_->CanDeliverHint()) return;
    _isClicked = true;
    if (wallet_->HintCount() <= 0) {
        ShowStorePopup(std::move(callBack)).Forget();
        return;
    }
    _isClicked = false;
    FireClickSignal();
    if (callBack) callBack(true);
}

void BaseHintButton::FireClickSignal() {
    signalBus_->TryFire(board::HintButtonClickSignal{overwrittenIndex});
    signalBus_->TryFire(board::OnHintUsedSignal{});
    wallet_->SpendHint("hint_button");
}

void BaseHintButton::GiveHintWithCount(std::function<void(bool)> callBack) {
    _isClicked = false;
    FireClickSignal();
    if (callBack) callBack(true);
}

core::Task<void> BaseHintButton::GiveHintWithRewarded() {
    if (!adProvider_) co_return;
    // The button can be destroyed while the ad plays, so self is tested before any member is
    // touched again.
    engine::ObjectRef<BaseHintButton> self(this);
    auto ads = adProvider_;
    const bool earned = co_await ads->ShowRewarded(PlacementID, core::Json());
    if (self && earned) FireClickSignal();
}

core::Task<void> BaseHintButton::ShowStorePopup(std::function<void(bool)> callBack) {
    // Released before the store opens, because the retry after a purchase goes through UseHint,
    // which turns back while the flag is set.
    _isClicked = false;
    // Dropping the earlier subscription keeps one at a time, so a purchase after several clicks
    // causes a single retry. Subscribing before the visibility check lets a store that is already
    // open serve this button too.
    useAttempt_.Reset();
    if (signalBus_->IsDeclared<board::BoosterUseAttemptSignal>())
        useAttempt_ = signalBus_->Subscribe<board::BoosterUseAttemptSignal>(this, &BaseHintButton::OnHintUseAttempted);
    if (wallet_->IsStoreVisible()) co_return;
    engine::ObjectRef<BaseHintButton> self(this);
    // The local copy keeps the wallet alive across the wait even if the button, and its own
    // pointer, are gone.
    auto wallet = wallet_;
    const bool bought = co_await wallet->ShowStore(board::BoosterType::Hint);
    if (self && callBack) callBack(bought);
}

void BaseHintButton::OnHintUseAttempted(const board::BoosterUseAttemptSignal& signal) {
    useAttempt_.Reset();
    if (!signal.IsSuccessful) return;
    // The button is passed as a parameter, not captured: parameters are copied into the coroutine
    // frame, while captures would die with the temporary lambda at the first suspension.
    [](engine::ObjectRef<BaseHintButton> self) -> core::Task<void> {
        co_await core::Tasks::DelayFrame(kRetryFrames);
        if (self) self->UseHint(nullptr);
    }(engine::ObjectRef<BaseHintButton>(this))
        .Forget();
}

// Appearing buttons.

void BaseAppearingHintButton::Appear(const board::HintButtonData& data) {
    _data = data;
    // Ends the previous showing's timer first; otherwise it would hide the button early in the new
    // showing.
    StopTimer();
    cancellationTokenSource.emplace();
    shown_ = true;
    [](engine::ObjectRef<BaseAppearingHintButton> self, double seconds, core::CancellationToken token) -> core::Task<void> {
        auto outcome = co_await core::Tasks::Settle(Wait(seconds, token));
        if (outcome && self) self->Disappear();
    }(engine::ObjectRef<BaseAppearingHintButton>(this), data.disappearTime, cancellationTokenSource->Token())
        .Forget();
}

void BaseAppearingHintButton::Disappear() {
    StopTimer();
    shown_ = false;
}

void BaseAppearingHintButton::StopTimer() {
    // Cancelling makes the waiting coroutine settle without success, so it ends without calling
    // Disappear.
    if (cancellationTokenSource && !cancellationTokenSource->IsCancellationRequested()) cancellationTokenSource->Cancel();
    cancellationTokenSource.reset();
}

void TwdAppearingHintButton::OnEnable() {
    if (auto* v = visual.Get()) v->SetActive(false);
    _id = buttonID;
    PlacementID = placementID;
    if (signalBus_)
        KeepWhileEnabled(signalBus_->Subscribe<board::LetterDisclosed>(this, &TwdAppearingHintButton::OnSubBoardDisclosed));
}

void TwdAppearingHintButton::Appear(const board::HintButtonData& data) {
    if (!targetWordDemonstrator) return;
    const auto tile = targetWordDemonstrator->GetSubBoardButtonData();
    // With no tile to offer, the button stays as it is and no timer starts.
    if (!tile) return;
    BaseAppearingHintButton::Appear(data);
    transform().setPosition(tile->pos);
    // The click reveals this position, and OnSubBoardDisclosed compares against it to hide the
    // button once the letter is found some other way.
    overwrittenIndex = tile->index;
    if (auto* v = visual.Get()) v->SetActive(true);
    // The pop-up sequence, the bar and the light share this id, so Disappear can kill them
    // together.
    const auto id = engine::TweenId(this);
    if (auto* bar = progressBar.Get()) bar->setFillAmount(1);
    if (auto* p = pivot.Get()) {
        p->setLocalScale({0, 0, 1});
        engine::ObjectRef<TwdAppearingHintButton> self(this);
        const float seconds = static_cast<float>(data.disappearTime);
        // Grows for 0.35 s, rests for 0.15 s, then drains the bar, so draining starts 0.5 s after
        // the button appears and is set to last disappearTime.
        engine::Sequence::Create()
            .Append(engine::DOScale(*p, 1.0f, 0.35f).SetEase(engine::Ease::OutBack))
            .AppendInterval(0.15f)
            .AppendCallback([self, seconds] {
                if (!self || !self->progressBar) return;
                auto* bar = self->progressBar.Get();
                engine::Tween::To([bar] { return bar->fillAmount(); }, [bar](float v) { bar->setFillAmount(v); }, 0.0f, seconds)
                    .SetEase(engine::Ease::Linear)
                    .SetId(engine::TweenId(self.Get()));
            })
            .SetId(id);
    }
    if (auto* light = lightBulbOn.Get())
        engine::DOFade(*light, 0.0f, 0.5f).SetLoops(-1, engine::LoopType::Yoyo).SetId(id);
}

void TwdAppearingHintButton::Disappear() {
    BaseAppearingHintButton::Disappear();
    // Killed before the scale is reset, or a running tween would write over it; the endless light
    // fade also ends here.
    engine::Tween::Kill(engine::TweenId(this));
    if (auto* p = pivot.Get()) p->setLocalScale({0, 0, 1});
    if (auto* v = visual.Get()) v->SetActive(false);
}

void TwdAppearingHintButton::OnSubBoardDisclosed(const board::LetterDisclosed& signal) {
    if (shown_ && signal.tileDefinition.status == level::TileStatus::Correct &&
        signal.tileDefinition.index == overwrittenIndex)
        Disappear();
}

void TwdAppearingHintButton::Clicked() {
    if (!shown_) return;
    // Keeps the button's own timer from hiding it while the store opens.
    StopTimer();
    engine::ObjectRef<TwdAppearingHintButton> self(this);
    UseHint([self](bool result) {
        core::Log::Info(fmt::format("Purchase result : {}", result ? "True" : "False"));
        if (self) self->Disappear();
    });
}

void TwdAppearingHintButton::UseHint(std::function<void(bool)> callBack) {
    if (_isClicked || !wallet_ || !wallet_->CanDeliverHint()) return;
    _isClicked = true;
    // Hints go first, gems second, the store last. At a price of 100 with no hints, 80 gems open
    // the store and 120 gems leave 20.
    const auto price = wallet_->OneHintPriceInGem();
    if (wallet_->HintCount() <= 0 && wallet_->GemCount() < price) {
        ShowStorePopup(std::move(callBack)).Forget();
        return;
    }
    if (wallet_->HintCount() > 0) {
        _isClicked = false;
        FireClickSignal();
    } else {
        // The signals are fired directly below because FireClickSignal would also take a hint.
        wallet_->SpendGems(price, "appearing_hint");
        _isClicked = false;
        signalBus_->TryFire(board::HintButtonClickSignal{overwrittenIndex});
        signalBus_->TryFire(board::OnHintUsedSignal{});
    }
    if (callBack) callBack(true);
}

// The creator.

HintButtonCreator::HintButtonCreator(std::shared_ptr<core::SignalBus> signalBus,
                                     std::shared_ptr<foundation::DataService> dataService)
    : _dataService(std::move(dataService)), _signalBus(std::move(signalBus)) {}

void HintButtonCreator::Initialize() {
    // The switch is the main scene's signal; a level played on its own has none.
    if (_signalBus->IsDeclared<board::AppearingHintStateChangedSignal>())
        switch_ = _signalBus->Subscribe<board::AppearingHintStateChangedSignal>(
        [this](const board::AppearingHintStateChangedSignal& s) { Switch(s.IsActive); });
    const bool on = _dataService && _dataService->IsAppearingHintEnabled();
    if (on) {
        isEnable = true;
        Subscribe();
        StartTimer();
    }
}

void HintButtonCreator::Dispose() {
    switch_.Reset();
    play_.Reset();
    StopTimer();
}

void HintButtonCreator::Subscribe() {
    // An answer or a used hint starts the whole delay anew: with an appearTime of 20, an answer
    // after 15 seconds means another 20 seconds of waiting.
    auto restart = [this] {
        StopTimer();
        StartTimer();
    };
    play_ += _signalBus->Subscribe<board::AnswerUpdateSignal>([restart](const board::AnswerUpdateSignal&) { restart(); });
    play_ += _signalBus->Subscribe<board::HintButtonClickSignal>([restart](const board::HintButtonClickSignal&) { restart(); });
    play_ += _signalBus->Subscribe<board::TWDCompletedSignal>([this](const board::TWDCompletedSignal&) {
        play_.Reset();
        StopTimer();
        HideLastShown();
    });
    play_ += _signalBus->Subscribe<board::HintButtonDisappearSignal>([this](const board::HintButtonDisappearSignal&) { StopTimer(); });
    // A running booster pauses the loop; BoosterCompletedSignal starts it again with the entry at
    // showIndex.
    play_ += _signalBus->Subscribe<board::BoosterActivatedSignal>([this](const board::BoosterActivatedSignal&) {
        HideAllAppearingHints();
        StopTimer();
    });
    play_ += _signalBus->Subscribe<board::BoosterCompletedSignal>([this](const board::BoosterCompletedSignal&) { StartTimer(); });
}

// Acts just on a change of state, so a repeated "on" does not subscribe the handlers twice.
void HintButtonCreator::Switch(bool on) {
    if (on && !isEnable) {
        isEnable = true;
        Subscribe();
        StartTimer();
    } else if (!on && isEnable) {
        isEnable = false;
        play_.Reset();
        StopTimer();
        HideLastShown();
    }
}

std::optional<board::HintButtonData> HintButtonCreator::GetData(std::int32_t index) const {
    auto configs = foundation::KorvelFrameworkWrapper::Configs();
    auto data = configs ? configs->Data() : nullptr;
    if (!data) return std::nullopt;
    const auto list = data->HintButtonData();
    if (list.empty()) return std::nullopt;
    for (const auto& entry : list)
        if (entry.index == index) return entry;
    // An index without an entry gets the first one: with entries 0 to 2, showIndex 3 and above
    // reuse the front entry.
    return list.front();
}

BaseAppearingHintButton* HintButtonCreator::ButtonFor(const std::string& id) const {
    for (const auto& ref : _appearingHintButtons)
        if (ref && ref->ID() == id) return ref.Get();
    return nullptr;
}

void HintButtonCreator::HideLastShown() {
    // Cycle advances showIndex after showing a button, so the last one shown is one back.
    if (auto data = GetData(showIndex - 1))
        if (auto* button = ButtonFor(data->ID)) button->Disappear();
}

void HintButtonCreator::HideAllAppearingHints() {
    for (const auto& ref : _appearingHintButtons)
        if (ref) ref->Disappear();
}

void HintButtonCreator::StartTimer() {
    // Cancels a cycle still waiting, so that two never advance showIndex side by side.
    StopTimer();
    cancellationTokenSource.emplace();
    Cycle(cancellationTokenSource->Token()).Forget();
}

void HintButtonCreator::StopTimer() {
    if (cancellationTokenSource && !cancellationTokenSource->IsCancellationRequested()) cancellationTokenSource->Cancel();
    cancellationTokenSource.reset();
}

void HintButtonCreator::ResetTimer() {
    StopTimer();
    StartTimer();
}

core::Task<void> HintButtonCreator::Cycle(core::CancellationToken token) {
    const auto data = GetData(showIndex);
    if (!data) {
        StopTimer();
        co_return;
    }
    auto appear = co_await core::Tasks::Settle(Wait(data->appearTime, token));
    // The token is checked as well, since a cancellation may arrive after the wait has finished
    // but before this coroutine resumes.
    if (!appear || token.IsCancellationRequested()) co_return;
    core::Log::InfoF("Hint button {} appears ({})", data->index, data->ID);
    if (auto* button = ButtonFor(data->ID)) button->Appear(*data);
    // Advances even when no button has the entry's ID, so the loop moves on to the next entry.
    ++showIndex;
    auto pause = co_await core::Tasks::Settle(Wait(data->disappearTime, token));
    if (!pause || token.IsCancellationRequested()) co_return;
    // Must stay the last step: it cancels and replaces the source behind this cycle's own token,
    // and the new cycle takes over.
    StartTimer();
}

} // namespace boosters
