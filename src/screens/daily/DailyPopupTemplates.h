#pragma once
// The templates of the daily screens' popups, registered in the running world as "Popups/" and the
// type's name, where the popup service looks for them: TrophyPopup, DailyClaimRewardPopup,
// DailySuccessPopup and DailyFailPopup (each with its card panel).
namespace screens {

// Registers the ones nothing registered yet.
void EnsureDailyPopupTemplates();

} // namespace screens
