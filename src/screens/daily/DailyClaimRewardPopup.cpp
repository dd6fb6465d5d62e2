/*
 * Shows an earned trophy and runs its claim as one coroutine. SetData has to come before the tap,
 * since it stores the page, the trophy index and the win count that the claim works from. The tap
 * locks the popup and starts PlayDisappearSequence, which asks the page to confirm, pays the gems,
 * flies the badge and then closes. RewardGems serves both the label and the payment, so they
 * follow the same calculation.
 */
#include "screens/daily/DailyClaimRewardPopup.h"

#include <fmt/format.h>

#include "core/di/DiContainer.h"
#include "core/log/Log.h"
#include "core/tasks/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "foundation/config/StandardSetupConfigs.h"
#include "screens/badges/ArtIcons.h"
#include "screens/daily/DailyPage.h"
#include "screens/daily/DailyPorts.h"
#include "screens/daily/DailyProgress.h"
#include "ui/buttons/BaseButton.h"
#include "ui/panels/BasePanel.h"

namespace screens {

void DailyClaimRewardPopup::Construct(core::Optional<IDailyRewards> rewards,
                                      core::Optional<foundation::StandardSetupConfigs> configs,
                                      core::Optional<ArtIcons> icons) {
    rewards_ = rewards.Ptr();
    configs_ = configs.Ptr();
    icons_ = icons.Ptr();
}

void DailyClaimRewardPopup::InjectPopup(core::DiContainer& container) {
    container.Inject(*this);
}

void DailyClaimRewardPopup::Initialize() {
    BasePopup::Initialize();
    // The flying copy of the badge stays hidden until the claim's flight switches it on.
    if (auto* piece = trophyPiece.Get()) piece->gameObject().SetActive(false);
    if (auto* button = claimButton.Get())
        KeepUntilDestroyed(button->onPointerClickEvent.Add([this] { OnClaimButtonClicked(); }));
}

void DailyClaimRewardPopup::OnDestroy() {
    // The popup service keeps a closed popup listed: its collaborators go with the object.
    rewards_.reset();
    configs_.reset();
    icons_.reset();
    BasePopup::OnDestroy();
}

int DailyClaimRewardPopup::RewardGems() const {
    const auto rewards = configs_ ? configs_->Data()->DailyChallengeClaimRewards() : std::vector<int>{};
    // The qualifier is needed: inside the class the plain name finds this method, not the free
    // function. Without configs that function gets an empty reward list.
    return screens::RewardGems(_badgeIndex, _rewardAmount, rewards);
}

void DailyClaimRewardPopup::SetData(DailyPage* dailyPage, int badgeIndex, std::shared_ptr<engine::Sprite> sprite,
                                    const std::string& badgeString) {
    // A null sprite leaves the pictures already set in the scene. The flying piece gets the same
    // sprite as the badge, so the two match.
    if (auto* image = badgeImage.Get(); image && sprite) image->setSprite(sprite);
    if (auto* piece = trophyPiece.Get())
        if (auto* image = piece->gameObject().GetComponent<engine::Image>(); image && sprite) image->setSprite(sprite);
    _dailyPage = dailyPage;
    _badgeIndex = badgeIndex;
    // Cleared first, so that a null page or an index outside the bar leaves 0 and not the amount
    // of an earlier call.
    _rewardAmount = 0;
    if (dailyPage) {
        const auto& bar = dailyPage->GetProgressBar();
        // The last win count on the bar stands for the number of days passed to WinCountOf.
        const int days = bar.winCounts.empty() ? 0 : bar.winCounts.back();
        if (badgeIndex >= 0 && badgeIndex < static_cast<int>(bar.winCounts.size()))
            _rewardAmount = WinCountOf(bar.winCounts, badgeIndex, days);
    }
    if (auto* text = rewardText.Get()) {
        if (icons_)
            if (auto gem = icons_->Get("gem")) text->setSprites({gem});
        // The tag points at entry 0 of the text's sprites, which is the gem set just above.
        text->setText(fmt::format("<sprite=0>   +{}", RewardGems()));
    }
    if (auto* text = badgeText.Get()) text->setText(badgeString);
}

void DailyClaimRewardPopup::OnClaimButtonClicked() {
    // The popup stays on screen through the flights: a tap meanwhile must not pay again.
    if (claimed_) return;
    // Set before the coroutine starts, and nothing in this class clears it, so one popup object
    // runs the claim from its button once.
    claimed_ = true;
    if (auto* button = claimButton.Get()) button->setIsInteractable(false);
    claimTask_ = PlayDisappearSequence();
}

core::Task<void> DailyClaimRewardPopup::PlayDisappearSequence() {
    const auto alive = GetCancellationTokenOnDestroy();
    auto* page = _dailyPage.Get();
    // Confirmation comes before payment: if the page is gone or declines, the popup closes without
    // paying any gems.
    if (!page || !page->OnTrophyClaimButtonConfirmed(_badgeIndex)) {
        Disappear();
        co_return;
    }
    if (auto* transition = contentTransition.Get()) transition->Disappear();
    const int gems = RewardGems();
    if (rewards_ && gems > 0) {
        engine::Vector2 from;
        if (auto* text = rewardText.Get())
            from = engine::RectTransformUtility::WorldToScreenPoint(nullptr, text->transform().position());
        // Paid before the first wait, so a popup destroyed during the flight has already handed
        // over its gems.
        rewards_->AddGems(gems, RewardPlacement, from);
    }
    auto* piece = trophyPiece.Get();
    auto* target = page->trophyFlightTarget.Get();
    // Without a piece or a target only the flight is skipped; the closing delay still runs.
    if (piece && target) {
        piece->gameObject().SetActive(true);
        co_await DoFlowMovement(*piece, *piece, *target);
        // The popup may have been destroyed during the wait, so the sequence stops here before
        // using it again.
        if (alive.IsCancellationRequested()) co_return;
    }
    // With the flight's 0.9 seconds, the popup starts to close about 1.9 seconds after the claim
    // is confirmed.
    co_await core::Tasks::Delay(kAfterFlightSeconds, alive);
    Disappear();
}

core::Task<void> DailyClaimRewardPopup::DoFlowMovement(engine::RectTransform& piece, engine::RectTransform& start,
                                                       engine::RectTransform& target) {
    const auto alive = GetCancellationTokenOnDestroy();
    // The piece stays under the popup (it goes with it) and moves in world space over the canvas.
    piece.transform().SetParent(&transform(), true);
    // The claim passes the piece as its own start, so there it leaves from where it stands;
    // another start would move it first.
    piece.transform().setPosition(start.transform().position());
    auto move = engine::DOMove(piece.transform(), target.transform().position(), kFlightSeconds)
                    .SetEase(engine::Ease::InOutQuad)
                    .SetId(this);
    // Runs beside the move for the same time, so waiting for the move covers both. Halfway, at
    // 0.45 seconds, the piece has covered half the distance but lost only a quarter of its scale.
    auto shrink = engine::DOScale(piece.transform(), 0.0f, kFlightSeconds).SetEase(engine::Ease::InQuad).SetId(this);
    co_await move.ToTask(alive);
    (void)shrink;
}

} // namespace screens
