/*
 * Adds what a daily level needs on top of the shared level-end popups. The outer popups handle the
 * home and retry buttons, while the sub popups fill in the texts and build the tween sequence. The
 * played day comes from the level service's current level, which titles the popup and decides
 * which retry button a loss offers. Services are fetched with TryResolve during injection and
 * tested before use, so a missing one drops its feature or falls back to a default.
 */
#include "screens/daily/DailyEndPopups.h"

#include <fmt/format.h>

#include "ads/IAdProvider.h"
#include "cloud/IUserController.h"
#include "cloud/User.h"
#include "core/di/DiContainer.h"
#include "core/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "foundation/config/StandardSetupConfigs.h"
#include "foundation/data/DataService.h"
#include "foundation/localization/LocalizationService.h"
#include "level/DailyLevel.h"
#include "level/LevelService.h"
#include "screens/badges/ArtIcons.h"
#include "screens/daily/DailyPorts.h"

namespace screens {

namespace {
// The daily page is the home screen's first page.
constexpr int kDailyPageIndex = 0;

// Callers run this before the base home handler, so the start page is already stored when that
// handler does its work.
void OpenHomeOnDailyPage(const std::shared_ptr<foundation::DataService>& data) {
    if (data) data->SetHomePanelPageStartingIndex(kDailyPageIndex);
}

// One null result covers three cases: no service, no current level, and a current level that is
// not a daily one.
const level::DailyLevel* CurrentDaily(const level::LevelService* levelService) {
    return levelService ? dynamic_cast<const level::DailyLevel*>(levelService->CurrentLevel.get()) : nullptr;
}

} // namespace

// Returns an empty string when the current level is not a daily one. Without a localization
// service the raw key and the plain number are used, so month 3, day 14 gives "month-3 14".
std::string DailyDayTitle(const level::LevelService* levelService, const foundation::LocalizationService* localization) {
    const auto* daily = CurrentDaily(levelService);
    if (!daily) return {};
    const auto key = fmt::format("month-{}", daily->Month());
    const auto month = localization ? localization->GetLocalizedString(key, "UI") : key;
    const auto ordinal = localization ? localization->GetOrdinalNumberLocale(daily->Day()) : std::to_string(daily->Day());
    return month + " " + ordinal;
}

// ---- success

void DailySuccessPopup::OnHomeButtonClicked() {
    OpenHomeOnDailyPage(dataService_);
    EndGamePopup::OnHomeButtonClicked();
}

void DailySuccessSubPopup::InjectPopup(core::DiContainer& container) {
    EndGameSubPopup::InjectPopup(container);
    userController_ = container.TryResolve<cloud::IUserController>();
    rewards_ = container.TryResolve<IDailyRewards>();
    icons_ = container.TryResolve<ArtIcons>();
}

void DailySuccessSubPopup::OnDestroy() {
    userController_.reset();
    rewards_.reset();
    icons_.reset();
    EndGameSubPopup::OnDestroy();
}

// Both the badge label and the payout call this, so the amount shown and the amount paid agree.
// Without configs both use 50.
int DailySuccessSubPopup::FreeGemOnShare() const {
    return configs_ ? configs_->Data()->FreeGemOnShare() : 50;
}

void DailySuccessSubPopup::BeginShow() {
    EndGameSubPopup::BeginShow();
    if (auto* text = scoreText.Get())
        text->setText(std::to_string(levelService_ && levelService_->CurrentLevel ? levelService_->CurrentLevel->Score() : 0));
    const auto user = userController_ ? userController_->User() : nullptr;
    // The badge is only hidden here, never switched on. With no user profile it keeps the state it
    // already has.
    if (auto* badge = freeGemBadge.Get(); badge && user && user->FirstShareCompleted()) badge->SetActive(false);
    if (auto* text = freeGemText.Get()) {
        // The `<sprite=0>` tag below refers to the first entry of this sprite list, so the gem has
        // to be its first sprite.
        if (icons_)
            if (auto gem = icons_->Get("gem")) text->setSprites({gem});
        text->setText(fmt::format("<size=1.3em><sprite=0> </size> +{}", FreeGemOnShare()));
    }
    if (auto* text = levelText.Get()) text->setText(DailyDayTitle(levelService_.get(), localizationService_.get()));
}

void DailySuccessSubPopup::PlayAnimation() {
    auto sequence = engine::Sequence::Create().SetId(this);
    AppendCardsIn(sequence, true, 0);
    const bool fast = configs_ && configs_->Data()->EndGameFastAnimation();
    const bool autoLoad = configs_ && configs_->Data()->IsAutoLoadNextLevel();
    // The callbacks run later, when the popup may be gone, so they capture this reference and test
    // it instead of using a raw `this`.
    engine::ObjectRef<DailySuccessSubPopup> self(this);
    // Inserted at 1.5 on the sequence's own timeline, so the buttons start without waiting for the
    // steps appended after it. With auto load there is no early start, because the next level is
    // loaded instead.
    if (fast && !autoLoad)
        sequence.InsertCallback(1.5f, [self] {
            if (self && self->GetEndGamePopup()) self->GetEndGamePopup()->StartShowButtons();
        });
    // Grows the reward to 1.2 during the card step; the tween appended afterwards brings it back
    // to 1.0. Without a visual the optional stays empty and a null pointer is passed on.
    std::optional<engine::Tween> swell;
    if (auto* visual = rewardVisual.Get())
        swell = engine::DOScale(visual->transform(), 1.2f, 0.25f).SetEase(engine::Ease::OutQuad);
    AppendCardsTiltAndTexts(sequence, engine::Ease::OutSine, false, swell ? &*swell : nullptr);
    if (auto* visual = rewardVisual.Get())
        sequence.Append(engine::DOScale(visual->transform(), 1.0f, 0.25f).SetEase(engine::Ease::InQuad));
    sequence.AppendInterval(0.2f);
    if (autoLoad) {
        sequence.AppendCallback([self] {
            if (!self) return;
            self->ShowInterstitial(true);
            self->AutoLoadNext();
        });
        return;
    }
    AppendClosingSteps(sequence, !fast);
}

// Pays only while the profile says the first share is still open; without a profile nothing is
// reported or paid. The share report is not awaited, so the gems are added without knowing its
// outcome.
void DailySuccessSubPopup::OnShareButtonClicked() {
    const auto user = userController_ ? userController_->User() : nullptr;
    if (!user || user->FirstShareCompleted()) return;
    if (userController_) userController_->OnShare().Forget();
    auto* badge = freeGemBadge.Get();
    engine::Vector2 from;
    if (badge) {
        // The position is read before the badge is hidden and goes to AddGems as the starting
        // point.
        from = engine::RectTransformUtility::WorldToScreenPoint(nullptr, badge->transform().position());
        badge->SetActive(false);
    }
    if (rewards_) rewards_->AddGems(FreeGemOnShare(), SharePlacement, from);
}

// ---- fail

void DailyFailPopup::InjectPopup(core::DiContainer& container) {
    EndGamePopup::InjectPopup(container);
    adProvider_ = container.TryResolve<framework::ads::IAdProvider>();
}

void DailyFailPopup::OnDestroy() {
    adProvider_.reset();
    EndGamePopup::OnDestroy();
}

// One of the two buttons is switched on, never both. A current level that is not a daily one
// counts as "not today" and gets the rewarded button.
void DailyFailPopup::PreAppear() {
    EndGamePopup::PreAppear();
    const auto* daily = CurrentDaily(levelService_.get());
    const bool today = daily && daily->IsToday();
    if (auto* button = retryButton.Get()) button->SetActive(today);
    if (auto* button = rewardedRetryButton.Get()) button->SetActive(!today);
}

void DailyFailPopup::OnHomeButtonClicked() {
    OpenHomeOnDailyPage(dataService_);
    EndGamePopup::OnHomeButtonClicked();
}

// The flag swallows further taps while the video is pending; RewardedRetryAsync clears it when it
// ends with the popup still alive.
void DailyFailPopup::RewardedRetryButtonClicked() {
    if (isClicked) return;
    isClicked = true;
    rewardedTask_ = RewardedRetryAsync();
}

core::Task<void> DailyFailPopup::RewardedRetryAsync() {
    const auto alive = GetCancellationTokenOnDestroy();
    bool paid = false;
    if (adProvider_) {
        // The local copy keeps the provider alive during the wait, since OnDestroy resets the
        // member.
        auto ads = adProvider_;
        paid = co_await ads->ShowRewarded(DailyRetryPlacement, core::Json());
    }
    // The popup can be destroyed while the video plays, so no member may be touched before this
    // check.
    if (alive.IsCancellationRequested()) co_return;
    // The base's reload, not this popup's slot.
    if (paid) EndGamePopup::OnInstantPlayButtonClicked();
    // Reached for paid and unpaid videos alike, and when there is no provider, so the player can
    // tap again.
    isClicked = false;
}

void DailyFailSubPopup::BeginShow() {
    EndGameSubPopup::BeginShow();
    if (auto* text = levelText.Get()) text->setText(DailyDayTitle(levelService_.get(), localizationService_.get()));
}

void DailyFailSubPopup::PlayAnimation() {
    auto sequence = engine::Sequence::Create().SetId(this);
    AppendCardsIn(sequence, false, 0.48f);
    // A loss has no reward visual to swell, hence the null tween.
    AppendCardsTiltAndTexts(sequence, engine::Ease::OutBack, true, nullptr);
    AppendFailEnding(sequence);
}

} // namespace screens
