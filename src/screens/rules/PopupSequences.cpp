/*
 * Each place's rules are a list of condition types, handed to the popup service together with a
 * limit of one popup; only the lists and the limit are decided here, and no state is kept between
 * calls.
 */
#include "screens/rules/PopupSequences.h"

#include "core/log/Log.h"
#include "screens/rules/PopupRules.h"
#include "ui/popups/PopupService.h"

namespace screens {

std::vector<std::type_index> LevelStartPopupRules() {
    return {typeid(BundleCondition), typeid(RemoveAdsCondition), typeid(PiggyBankCondition)};
}

std::vector<std::type_index> LeaderboardPopupRules() {
    return {typeid(SeasonEndedCondition), typeid(PlayerNameCondition)};
}

// The list is spelled out by hand, so a rule added for the home screen counts in the forecast only
// once it is named here too.
std::vector<std::type_index> LevelEndDryRunRules() {
    return {typeid(SeasonEndedCondition),           typeid(BundleCondition),
            typeid(RemoveAdsCondition),             typeid(PiggyBankCondition),
            typeid(DailyGameplayTutorialCondition), typeid(StarChestTutorialCondition),
            typeid(LevelChestTutorialCondition)};
}

void StartLevelStartPopupSequence(ui::PopupService& popupService) {
    core::Log::Info("Popup rules: the level start asks the offers");
    popupService.TryStartConditionalPopupSequence(LevelStartPopupRules(), 1);
}

void StartLeaderboardPopupSequence(ui::PopupService& popupService) {
    popupService.TryStartConditionalPopupSequence(LeaderboardPopupRules(), 1);
}

// The coroutine stores the reference, not a copy, so the service must still exist when the body
// runs.
core::Task<bool> WillHomeShowPopup(ui::PopupService& popupService) {
    auto prepared = popupService.PrepareConditionalPopups(LevelEndDryRunRules(), 1, true);
    co_return co_await prepared;
}

} // namespace screens
