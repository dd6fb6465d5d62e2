/*
 * Adds the chooser's selection and the background event to the base popup's steps, which run first
 * each time.
 */
#include "ui/popups/LanguagePopup.h"

#include "ui/buttons/ToggleGroupHandler.h"

namespace ui {

void LanguagePopup::PreAppear() {
    BasePopup::PreAppear();
    if (auto* chooser = toggleGrouphandler.Get()) chooser->FindAndSetToggle();
}

void LanguagePopup::OnBackgroundTap() {
    BasePopup::OnBackgroundTap();
    backgroundClickEvent.Invoke();
}

} // namespace ui
