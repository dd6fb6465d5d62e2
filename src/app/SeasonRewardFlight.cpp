/*
 * Plays the season reward through the gem currency and starts the leaderboard popup sequence, and
 * quietly does nothing when a service either of them needs is absent.
 */
#include "app/SeasonRewardFlight.h"

#include "core/di/DiContainer.h"
#include "economy/currency/CurrencyScriptable.h"
#include "screens/rules/PopupSequences.h"
#include "ui/popups/PopupService.h"

namespace app {

// On false `onArrived` has not been passed on, so a caller that waits for it must carry on by
// itself.
bool GemSeasonRewardFlight::FlyReward(std::int32_t reward, engine::Transform& from, std::function<void()> onArrived) {
    if (reward < 1 || !container_) return false;
    auto gems = container_->TryResolve<economy::CurrencyScriptable>(foundation::CurrencyID::GemID);
    // A flow needs a counter on screen to land on.
    if (!gems || !gems->TopPanel()) return false;
    // A reward of 30 comes to 20 pieces at 1.5 each; 300 would come to 200 and is held at 50.
    const auto pieces = economy::CurrencyScriptable::GetVariableKorvelAmountClamped(reward, 1.5, 50);
    gems->AddCurrency(reward, from, std::nullopt, std::move(onArrived), pieces, true, Placement);
    return true;
}

void LeaderboardPopupRules::StartLeaderboardPopupSequence() {
    if (popups_) screens::StartLeaderboardPopupSequence(*popups_);
}

} // namespace app
