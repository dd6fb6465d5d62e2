#include "ui/popups/LanguagePopup.h"

#include "ui/buttons/ToggleGroupHandler.h"

namespace ui {

void LanguagePopup::PreAppear() {
    BasePopup::PreAppear();
    if (auto* chooser = toggleGroupHandler.Get()) chooser->FindAndSetToggle();
}

void LanguagePopup::OnBackgroundTap() {
    onBackgroundTapEvent.Invoke();
    BasePopup::OnBackgroundTap();
}

} // namespace ui
