#pragma once
// Registers the level-end popups of a numbered level and the second-chance popup with the world's
// templates ("Popups/DefaultSuccessPopup", "Popups/DefaultFailPopup", "Popups/SecondChancePopup"),
// unless registered already.
namespace screens {

void EnsureLevelEndPopupTemplates();

} // namespace screens
