/*
 * Adds cups, piggy gems and the coin multiplier to the end-of-level popups. The success card fills
 * its texts in BeginShow, then PlayAnimation builds one sequence that shows the parts and grants
 * the cups. StartCoinAnimation pays the piggy gems, called from that sequence, from a reward
 * signal or from a popup button; once _hasCurrencyGained is set it pays nothing more. While the
 * multiplier is on, the popup's buttons await that payment before they navigate. The fail card
 * shows the level to retry and shakes the target row.
 */
#include "screens/levelend/DefaultEndPopups.h"

#include <cmath>

#include <fmt/format.h>

#include "board/TargetWordDemonstrator.h"
#include "cloud/IUserController.h"
#include "cloud/User.h"
#include "core/di/DiContainer.h"
#include "core/log/Log.h"
#include "core/signals/SignalBus.h"
#include "core/tasks/Settle.h"
#include "core/tasks/Waits.h"
#include "core/text/Utf16.h"
#include "economy/currency/CurrencyScriptable.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "foundation/config/StandardSetupConfigs.h"
#include "foundation/localization/LocalizationService.h"
#include "level/DefaultLevel.h"
#include "level/LevelDetails.h"
#include "level/LevelService.h"
#include "screens/ScreenSignals.h"
#include "screens/levelend/RewardedCoinMultiplier.h"
#include "store/piggy/PiggyBank.h"

namespace screens {

namespace {
constexpr float kMultiplierButtonsShift = -60;

// Without a localization service the key itself becomes the text, such as "your-rewards".
std::string Localized(const foundation::LocalizationService* localization, const std::string& key) {
    return localization ? localization->GetLocalizedString(key, "UI") : key;
}

bool MultiplierEnabled(const std::shared_ptr<foundation::StandardSetupConfigs>& configs) {
    return configs && configs->Data() && configs->Data()->CurrencyMultiplierEnabled();
}

// The buttons make room for the multiplier's row when it is offered.
void MoveButtonsForMultiplier(const std::shared_ptr<foundation::StandardSetupConfigs>& configs,
                              engine::RectTransform* buttonsParent) {
    if (!MultiplierEnabled(configs) || !buttonsParent) return;
    // The shift is an absolute position, not an offset, so a popup that appears again does not
    // creep further down.
    buttonsParent->setAnchoredPosition({buttonsParent->anchoredPosition().x, kMultiplierButtonsShift});
}
} // namespace

// ---- success popup

bool DefaultSuccessPopup::MultiplierOn() const { return MultiplierEnabled(configs_); }

void DefaultSuccessPopup::PreAppear() {
    EndGamePopup::PreAppear();
    MoveButtonsForMultiplier(configs_, buttonsParent.Get());
}

void DefaultSuccessPopup::OnInstantPlayButtonClicked() {
    // With the multiplier off the card's own sequence pays the gems and the button can navigate at
    // once. With it on they may still be unpaid, so the task pays them first.
    if (!MultiplierOn()) {
        EndGamePopup::OnInstantPlayButtonClicked();
        return;
    }
    coinTask_ = CreateCoinAnimationTask(false);
}

void DefaultSuccessPopup::OnHomeButtonClicked() {
    if (!MultiplierOn()) {
        EndGamePopup::OnHomeButtonClicked();
        return;
    }
    coinTask_ = CreateCoinAnimationTask(true);
}

// The plain piggy gems fly first (unless granted already), then the navigation runs.
core::Task<void> DefaultSuccessPopup::CreateCoinAnimationTask(bool home) {
    // Taken before the first await and kept as a local, so it can still be asked once the popup is
    // gone.
    const auto alive = GetCancellationTokenOnDestroy();
    if (auto* card = dynamic_cast<DefaultSuccessSubPopup*>(SpawnedSubPopup())) {
        // -1 stands for the level's own gem amount. If a reward signal has paid already, this
        // returns without paying and only the navigation is left.
        auto grant = card->StartCoinAnimation(-1);
        auto outcome = co_await core::Tasks::Settle(std::move(grant));
        if (alive.IsCancellationRequested()) co_return;
        // After a failure the popup stays where it is. The gems already count as gained by then,
        // so a later press passes straight through to the navigation.
        if (!outcome) {
            core::Log::Warning("DefaultSuccessPopup: the piggy gems did not arrive (" + outcome.ErrorText() + ")");
            co_return;
        }
    }
    // The base versions are named outright; a plain virtual call would come back to the overrides
    // above and start this task again.
    if (home)
        EndGamePopup::OnHomeButtonClicked();
    else
        EndGamePopup::OnInstantPlayButtonClicked();
}

// ---- success card

void DefaultSuccessSubPopup::InjectPopup(core::DiContainer& container) {
    EndGameSubPopup::InjectPopup(container);
    signalBus_ = container.TryResolve<core::SignalBus>();
    userController_ = container.TryResolve<cloud::IUserController>();
    // The three currencies share one type and are told apart by their id alone.
    cups_ = container.TryResolve<economy::CurrencyScriptable>(foundation::CurrencyID::CupID);
    gems_ = container.TryResolve<economy::CurrencyScriptable>(foundation::CurrencyID::GemID);
    piggyGems_ = container.TryResolve<economy::CurrencyScriptable>(foundation::CurrencyID::PiggyBankID);
}

void DefaultSuccessSubPopup::OnDestroy() {
    signalBus_.reset();
    userController_.reset();
    cups_.reset();
    gems_.reset();
    piggyGems_.reset();
    EndGameSubPopup::OnDestroy();
}

void DefaultSuccessSubPopup::OnEnable() {
    EndGameSubPopup::OnEnable();
    // The subscription lasts only while the card is enabled, so a disabled card pays nothing on a
    // reward signal.
    if (signalBus_ && signalBus_->IsDeclared<RewardGainSignal>())
        KeepWhileEnabled(signalBus_->Subscribe<RewardGainSignal>(this, &DefaultSuccessSubPopup::OnRewardGain));
}

// Null without a level service or when the current level is of another type; callers then count
// the score and the gems as 0.
level::DefaultLevel* DefaultSuccessSubPopup::Level() const {
    return levelService_ ? dynamic_cast<level::DefaultLevel*>(levelService_->CurrentLevel.get()) : nullptr;
}

// Falls back to default-made settings while no configuration data is there, so callers need no
// null check.
foundation::PiggyBankSettings DefaultSuccessSubPopup::Piggy() const {
    return configs_ && configs_->Data() ? configs_->Data()->PiggyBankSettings() : foundation::PiggyBankSettings{};
}

// Without a user the bank counts as locked. The index is compared directly: with unlockLevel 8,
// index 7 is still locked and index 8 is open.
bool DefaultSuccessSubPopup::IsPiggyUnlocked() const {
    const auto user = userController_ ? userController_->User() : nullptr;
    return user && user->currentLevelIndex >= Piggy().unlockLevel;
}

bool DefaultSuccessSubPopup::IsPiggyFull() const {
    return piggyGems_ && piggyGems_->Currency() >= Piggy().maxGemToCap;
}

bool DefaultSuccessSubPopup::IsRewardCurrencyMultiplierActive() const { return MultiplierEnabled(configs_); }

void DefaultSuccessSubPopup::BeginShow() {
    // The card panel's own step of creation: the piggy visuals show once the bank is unlocked.
    const bool unlocked = IsPiggyUnlocked();
    // The gem visual, its parent and the popup's counter switch together, so a locked bank leaves
    // no part of itself on the screen.
    if (auto* visual = piggyGemVisual.Get()) visual->SetActive(unlocked);
    if (auto* parent = piggyParent.Get()) parent->SetActive(unlocked);
    if (auto* popup = dynamic_cast<DefaultSuccessPopup*>(GetEndGamePopup()))
        if (auto* counter = popup->piggyCurrencyPanel.Get()) counter->gameObject().SetActive(unlocked);
    // These are kept as members because the flights start later: GiveCurrencies passes the cup
    // settings on as they are, while StartCoinAnimation copies the piggy ones to set the bounce
    // for that flight.
    piggySettings_.minXA = 0.2f;
    piggySettings_.maxXA = 1;
    piggySettings_.minYA = -3;
    piggySettings_.maxYA = -0.2f;
    piggySettings_.timeToGenerate = 0.5f;
    piggySettings_.scale = 1.8f;
    piggySettings_.speedFactor = 2.6f;
    cupSettings_.minXA = -2;
    cupSettings_.maxXA = -0.2f;
    cupSettings_.minYA = 0;
    cupSettings_.maxYA = 1;
    cupSettings_.timeToGenerate = 0.5f;
    cupSettings_.scale = 2.5f;
    cupSettings_.speedFactor = 2.6f;
    EndGameSubPopup::BeginShow();
    auto* level = Level();
    if (!level) core::Log::Warning("Casted level is wrong : Exception the level is not a numbered level");
    if (auto* text = scoreText.Get()) text->setText(std::to_string(level ? level->Score() : 0));
    // An unlocked and full bank shows a word in place of the number. Otherwise the level's gems
    // are rounded to a whole number, halves away from zero: 2.5 shows as 3.
    if (auto* text = piggyGemText.Get()) {
        if (unlocked && IsPiggyFull())
            text->setText(Localized(localizationService_.get(), "full"));
        else
            text->setText(fmt::format("{}", static_cast<std::int64_t>(std::round(level ? level->PiggyGem : 0))));
    }
    const auto user = userController_ ? userController_->User() : nullptr;
    if (auto* badge = freeGemBadge.Get(); badge && user && user->FirstShareCompleted()) badge->SetActive(false);
    // OnShareButtonClicked uses the same fallback of 50, so the amount shown and the amount
    // granted agree; change both together.
    const int freeGems = configs_ && configs_->Data() ? configs_->Data()->FreeGemOnShare() : 50;
    if (auto* text = freeGemText.Get()) text->setText(fmt::format("+{}", freeGems));
    if (auto* text = levelText.Get()) {
        auto line = fmt::format("{} {}", Localized(localizationService_.get(), "level"),
                                levelService_ ? levelService_->CurrentLevelNumber() : 0);
        if (levelService_ && levelService_->IsHardLevel)
            line += "\n<size=30><color=#7529D4>" + Localized(localizationService_.get(), "hard-level") + "</color></size>";
        text->setText(line);
    }
    if (auto* text = yourRewardsText.Get()) text->setText(Localized(localizationService_.get(), "your-rewards"));
    if (IsRewardCurrencyMultiplierActive()) SetMultiplierSettings();
}

// Called from BeginShow once the gem text is filled, because the multiplier is handed that text.
// It is hidden when the bank is full or the level number is below the unlock level. PlayAnimation
// later reads the object's active flag, so this has to run first.
void DefaultSuccessSubPopup::SetMultiplierSettings() {
    auto* m = multiplier.Get();
    const bool hidden = IsPiggyFull() || (levelService_ && levelService_->CurrentLevelNumber() < Piggy().unlockLevel);
    if (m) {
        if (hidden)
            m->gameObject().SetActive(false);
        else
            m->SetSettings(Level() ? Level()->PiggyGem : 0, piggyGemText.Get());
    }
}

// Start states (alpha, scale, position) are set at once while the sequence is built; the tweens
// that lead back from them run later. Append waits for the steps before it, Join runs beside the
// last one.
void DefaultSuccessSubPopup::PlayAnimation() {
    auto sequence = engine::Sequence::Create().SetId(this);
    AppendCardsIn(sequence, true, 0);
    AppendCardsTiltAndTexts(sequence, engine::Ease::OutSine, false, nullptr);
    // The rewards come in: the title, then the cups from the left and the piggy gems from the right.
    if (auto* group = rewardTitleGroup.Get()) {
        group->setAlpha(0);
        group->transform().setLocalScale({1.4f, 1.4f, 1.4f});
        sequence.Append(engine::DOScale(group->transform(), 1.0f, 0.25f).SetEase(engine::Ease::OutSine));
        sequence.Join(engine::DOFade(*group, 1.0f, 0.25f));
    }
    // The first reward present is appended and the next one joined, so both come in together.
    // Without the cups the gems are appended instead, and still wait for the title.
    bool first = true;
    for (auto [group, rect, from] : {std::tuple{cupRewardGroup.Get(), cupReward.Get(), -200.0f},
                                     std::tuple{gemRewardGroup.Get(), gemReward.Get(), 200.0f}}) {
        if (!group || !rect) continue;
        group->setAlpha(0);
        // The resting place is read before the move, since the tween must end there: cups resting
        // at x 40 start at -160 and slide back to 40.
        const float x = rect->anchoredPosition().x;
        rect->setAnchoredPosition({x + from, rect->anchoredPosition().y});
        if (first)
            sequence.Append(engine::DOFade(*group, 1.0f, 0.25f));
        else
            sequence.Join(engine::DOFade(*group, 1.0f, 0.25f));
        sequence.Join(engine::DOAnchorPosX(*rect, x, 0.35f));
        first = false;
    }
    // The active flag is asked as well, because SetMultiplierSettings may have hidden the
    // multiplier although the configuration offers it.
    const bool multiplierOn = IsRewardCurrencyMultiplierActive() && multiplier && multiplier->gameObject().activeSelf();
    engine::ObjectRef<DefaultSuccessSubPopup> self(this);
    if (multiplierOn) {
        if (auto* group = multiplierGroup.Get()) {
            group->setAlpha(0);
            sequence.Append(engine::DOFade(*group, 1.0f, 0.5f));
            auto* rect = group->GetComponent<engine::RectTransform>();
            if (rect) {
                const float y = rect->anchoredPosition().y;
                rect->setAnchoredPosition({rect->anchoredPosition().x, y + 200});
                sequence.Join(engine::DOAnchorPosY(*rect, y, 0.5f));
            }
        }
        sequence.AppendInterval(0.15f);
        sequence.AppendCallback([self] {
            if (self && self->multiplier) self->multiplier->StartAnimation();
        });
    }
    const bool fast = configs_ && configs_->Data()->EndGameFastAnimation();
    const bool autoLoad = configs_ && configs_->Data()->IsAutoLoadNextLevel();
    // The closing steps have three places: before the rewards in the fast show, after them in the
    // normal one, and nowhere with auto-load, which ends in the next level instead.
    if (fast && !autoLoad) AppendClosingSteps(sequence, true);
    GiveCurrencies(sequence);
    if (autoLoad) {
        // Comes after the interval that ends GiveCurrencies, so the rewards have time to fly
        // before the advertisement and the next level.
        sequence.AppendCallback([self] {
            if (!self) return;
            self->ShowInterstitial(true);
            self->AutoLoadNext();
        });
        return;
    }
    if (!fast) AppendClosingSteps(sequence, true);
}

// Adds its steps to the caller's sequence, so nothing is granted until the sequence reaches them.
// Cups are granted here in either case, piggy gems only while the multiplier is off.
void DefaultSuccessSubPopup::GiveCurrencies(engine::Sequence& sequence) {
    engine::ObjectRef<DefaultSuccessSubPopup> self(this);
    // The piggy counter comes in beside the cup counter while the rewards fly.
    auto* popup = dynamic_cast<DefaultSuccessPopup*>(GetEndGamePopup());
    if (popup && IsPiggyUnlocked())
        if (auto* panel = popup->piggyCurrencyPanel.Get()) {
            // The resting x is read first: a panel at -100 is put at 200 and slides back to -100.
            const float x = panel->anchoredPosition().x;
            panel->setAnchoredPosition({x + 300, panel->anchoredPosition().y});
            sequence.Append(engine::DOAnchorPosX(*panel, x, 0.25f).SetEase(engine::Ease::OutBack));
        }
    sequence.AppendCallback([self] {
        // The card and its level are looked up when the callback runs, not when the sequence is
        // built; either may be gone by then.
        if (!self || !self->cups_) return;
        const double score = self->Level() ? self->Level()->Score() : 0;
        if (score <= 0) return;
        // The flight needs both an icon to start from and a top panel; without them the same score
        // is added with no flight.
        if (auto* icon = self->cupIcon.Get(); icon && self->cups_->TopPanel())
            self->cups_->AddCurrency(score, icon->transform(), self->cupSettings_, {}, 0, false, Placement);
        else
            self->cups_->AddCurrency(score, false, false, Placement);
        core::Log::InfoF("DefaultSuccessPopup: cups +{}", score);
    });
    // With the multiplier on, the gems wait for a reward signal or a popup button, since the
    // amount is not settled yet.
    if (!IsRewardCurrencyMultiplierActive()) {
        sequence.AppendInterval(0.5f);
        sequence.AppendCallback([self] {
            if (self) self->coinTask_ = self->StartCoinAnimation(-1);
        });
    }
    // Holds back whatever the caller appends next, the closing steps or the auto-load.
    sequence.AppendInterval(1.5f);
}

void DefaultSuccessSubPopup::CloseMultiplier() {
    // Set ahead of the early return, so every call marks the gems as gained, while the closing
    // animation starts only once.
    _hasCurrencyGained = true;
    if (multiplierClosed_) return;
    multiplierClosed_ = true;
    if (auto* m = multiplier.Get()) {
        m->StopAnimation();
        engine::DOScale(m->transform(), 0.0f, 0.35f).SetEase(engine::Ease::InBack).SetId(this);
    }
}

// Pays the piggy gems and finishes when they have arrived. The amount is taken as given, except
// that -1 means the level's own gems. Throws core::TimeoutException when the arrival takes longer
// than kArrivalLimitSeconds, so an awaiting caller has to be ready for a failure.
core::Task<void> DefaultSuccessSubPopup::StartCoinAnimation(double currency) {
    // A locked bank, gems already gained or a missing currency end the call without a payment, yet
    // the multiplier still closes.
    if (!IsPiggyUnlocked() || _hasCurrencyGained || !piggyGems_) {
        CloseMultiplier();
        co_return;
    }
    const auto alive = GetCancellationTokenOnDestroy();
    const double amount = currency == -1 ? (Level() ? Level()->PiggyGem : 0) : currency;
    // Read before AddCurrency, which can change the balance: a bank that this very win fills must
    // still count as not full here.
    const bool full = IsPiggyFull();
    const double target = store::PiggyShareOfWin(amount, piggyGems_->Currency(), Piggy());
    // Shared by this routine and the callback, so a flight that lands after the time limit still
    // writes to live memory.
    auto arrived = std::make_shared<bool>(false);
    auto onArrived = [arrived] { *arrived = true; };
    auto piggy = piggyGems_;
    auto* icon = gemIcon.Get();
    auto settings = piggySettings_;
    // A full bank shows the level's own gems whatever amount was passed: with 4 level gems, a
    // reward of 12 still shows 4. Otherwise it is the bank's share of the amount, rounded.
    const double shown = std::round(full ? (Level() ? Level()->PiggyGem : 0) : target);
    settings.shouldBounce = full;
    if (icon && piggy->TopPanel() && shown > 0)
        piggy->AddCurrency(shown, icon->transform(), settings, onArrived, 0, full, Placement);
    else {
        // No flight will report back on this path, so the arrival is marked at once and the wait
        // below ends. A full bank gets nothing added here.
        if (!full && shown > 0) piggy->AddCurrency(shown, false, false, Placement);
        *arrived = true;
    }
    core::Log::InfoF("DefaultSuccessPopup: piggy gems +{}{}", shown, full ? " (full: they bounce)" : "");
    // Must come before the wait: it marks the gems as gained, so a second signal or press during
    // the flight does not pay again.
    CloseMultiplier();
    auto done = [arrived] { return *arrived; };
    const bool inTime = co_await core::Tasks::WaitUntil(done, kArrivalLimitSeconds, alive);
    if (!inTime) throw core::TimeoutException("the piggy gems did not arrive in time");
    CloseMultiplier();
}

void DefaultSuccessSubPopup::OnRewardGain(const RewardGainSignal& signal) {
    // The signal's amount replaces the level's own gems, and a payment made earlier makes this
    // call do nothing more.
    coinTask_ = StartCoinAnimation(signal.RewardAmount);
}

void DefaultSuccessSubPopup::OnShareButtonClicked() {
    const auto user = userController_ ? userController_->User() : nullptr;
    // Only the first share pays, and without a user it cannot be told whether this is the first.
    if (!user || user->FirstShareCompleted()) return;
    // Started without being awaited: the gems and the badge below do not wait for it.
    if (userController_) userController_->OnShare().Forget();
    auto* badge = freeGemBadge.Get();
    const int freeGems = configs_ && configs_->Data() ? configs_->Data()->FreeGemOnShare() : 50;
    if (gems_) {
        // The badge is the start of the flight, so it is hidden only after the grant; without a
        // badge or a top panel the gems are added directly.
        if (badge && gems_->TopPanel())
            gems_->AddCurrency(freeGems, badge->transform(), {}, {}, 0, false, SharePlacement);
        else
            gems_->AddCurrency(freeGems, false, false, SharePlacement);
        core::Log::InfoF("Gems +{} ({})", freeGems, SharePlacement);
    }
    if (badge) badge->SetActive(false);
}

// ---- fail

void DefaultFailPopup::PreAppear() {
    EndGamePopup::PreAppear();
    MoveButtonsForMultiplier(configs_, buttonsParent.Get());
}

void DefaultFailSubPopup::InjectPopup(core::DiContainer& container) {
    EndGameSubPopup::InjectPopup(container);
    targetWordDemonstrator_ = container.TryResolve<board::TargetWordDemonstrator>();
}

void DefaultFailSubPopup::OnDestroy() {
    targetWordDemonstrator_.reset();
    EndGameSubPopup::OnDestroy();
}

void DefaultFailSubPopup::BeginShow() {
    EndGameSubPopup::BeginShow();
    // A loss does not advance the level index: the level to try again is the next number.
    if (auto* text = levelText.Get())
        text->setText(fmt::format("{} {}", Localized(localizationService_.get(), "level"),
                                  levelService_ ? levelService_->CurrentLevelNumber() + 1 : 1));
    // A level without details leaves the target word's text as it was.
    const auto* level = levelService_ ? levelService_->CurrentLevel.get() : nullptr;
    if (auto* text = targetWordText.Get(); text && level && level->LevelDetails())
        text->setText(core::ToUtf8(level->LevelDetails()->targetWord));
}

void DefaultFailSubPopup::PlayAnimation() {
    // The row's tiles are set before the sequence is built, ahead of the shake that the sequence
    // starts.
    if (targetWordDemonstrator_) targetWordDemonstrator_->SetTwdTiles();
    auto sequence = engine::Sequence::Create().SetId(this);
    engine::ObjectRef<DefaultFailSubPopup> self(this);
    AppendCardsIn(sequence, false, 0.48f);
    // The row's fail shake starts with the cards.
    sequence.InsertCallback(0.25f, [self] {
        // Inserted at a fixed 0.25 seconds instead of appended, so the shake overlaps the cards
        // and does not delay the steps after them.
        if (self && self->targetWordDemonstrator_) self->targetWordDemonstrator_->DoFailTween().Forget();
    });
    AppendCardsTiltAndTexts(sequence, engine::Ease::OutBack, true, nullptr);
    AppendFailEnding(sequence);
}

} // namespace screens
