#pragma once
// What the settings popup asks of the screens above the UI: quitting the level being played and the
// popups of the home screens and the account. The app binds it.
namespace ui {

class ISettingsPopupPorts {
public:
    virtual ~ISettingsPopupPorts() = default;
    // The current level handler's QuitLevel; nothing without a level.
    virtual void QuitCurrentLevel() = 0;
    // Shown without waiting.
    virtual void ShowTutorialPopup() = 0;
    virtual void ShowEraseDataConfirmationPopup() = 0;
};

} // namespace ui
