/*
 * Connects the buttons of the settings popup to the services behind them. The template fills in
 * the button handles, Construct receives the services, and Initialize then ties each click to a
 * handler and decides whether the ad-choices button stays. SetPopupState switches the buttons that
 * differ between the home screen and a level. Services may be missing: a handler skips the ones it
 * does not have.
 */
#include "ui/popups/SettingsPopup.h"

#include "core/di/DiContainer.h"
#include "core/log/Log.h"
#include "engine/scene/GameObject.h"
#include "foundation/config/StandardSetupConfigs.h"
#include "foundation/locator/KorvelFrameworkWrapper.h"
#include "foundation/scenes/SceneService.h"
#include "privacy/IPrivacyProvider.h"
#include "ui/buttons/BaseButton.h"
#include "ui/popups/LanguagePopup.h"
#include "ui/popups/PopupService.h"
#include "ui/popups/SettingsPopupPorts.h"

namespace ui {

void SettingsPopup::Construct(core::Optional<foundation::SceneService> sceneService,
                              core::Optional<PopupService> popupService,
                              core::Optional<ISettingsPopupPorts> levelService,
                              core::Optional<foundation::StandardSetupConfigs> configs) {
    _sceneService = sceneService.Ptr();
    _popupService = popupService.Ptr();
    _levelService = levelService.Ptr();
    configs_ = configs.Ptr();
}

void SettingsPopup::InjectPopup(core::DiContainer& container) {
    container.Inject(*this);
}

void SettingsPopup::Initialize() {
    BasePopup::Initialize();
    // Handlers reach the popup through this handle and not through this, so a click that arrives
    // after the popup is destroyed does nothing.
    engine::ObjectRef<SettingsPopup> self(this);
    auto hook = [self](BaseButton* button, void (SettingsPopup::*handler)()) {
        // A template may leave a button out; its empty handle is skipped.
        if (!button) return;
        button->onPointerClickEvent.Add([self, handler] {
            if (auto* popup = self.Get()) (popup->*handler)();
        }).Forget(); // the buttons go with the popup
    };
    hook(homeButton.Get(), &SettingsPopup::OnHomeButtonPressed);
    hook(languageButton.Get(), &SettingsPopup::OnLanguageButtonPressed);
    hook(tutorialButton.Get(), &SettingsPopup::OnTutorialButtonPressed);
    hook(eraseDataButton.Get(), &SettingsPopup::OnEraseDataButtonPressed);

    // A provider set earlier through SetPrivacyProvider takes precedence. Without a gateway
    // privacy_ stays null, and the button is hidden below.
    if (!privacy_)
        if (auto gateway = foundation::KorvelFrameworkWrapper::KorvelFrameworkGateway())
            privacy_ = gateway->Services().Privacy();
    // Asked once, here: a later change in the answer does not bring the button back on this popup.
    if (privacy_ && privacy_->IsOptionsDialogRequired())
        hook(adChoicesButton.Get(), &SettingsPopup::OnAdChoicesButtonPressed);
    else if (auto* adChoices = adChoicesButton.Get())
        adChoices->gameObject().SetActive(false);
}

void SettingsPopup::SetPopupState(SettingsPopupState state) {
    bool home = false;
    switch (state) {
    case SettingsPopupState::Home:
        home = true;
        break;
    case SettingsPopupState::Gameplay:
        home = false;
        break;
    default:
        return;
    }
    if (auto* b = languageButton.Get()) b->gameObject().SetActive(home);
    if (auto* b = homeButton.Get()) b->gameObject().SetActive(!home);
    if (auto* b = eraseDataButton.Get()) b->gameObject().SetActive(home);
}

void SettingsPopup::OnHomeButtonPressed() {
    // Further taps during the disappear are dropped, so the level is not quit twice nor the scene
    // loaded twice.
    if (_isClicked) return;
    _isClicked = true;
    if (_levelService) _levelService->QuitCurrentLevel();
    Disappear();
    // Without configs the ads flag is true; with them the setting decides.
    const bool showAds = !configs_ || configs_->Data()->HasAdOnSettingsPopupHomeButton();
    if (_sceneService) _sceneService->LoadGameScene(showAds).Forget();
    // The popup is gone when its disappear ends, which ends this wait with it.
    guardTask_ = WaitUntilAsync(HomeButtonGuardSeconds, [this] { _isClicked = false; });
}

void SettingsPopup::OnLanguageButtonPressed() {
    // The settings popup stays open; the language popup is created later and so lies above it.
    if (_popupService) _popupService->Show<LanguagePopup>().Forget();
}

void SettingsPopup::OnTutorialButtonPressed() {
    if (_levelService) _levelService->ShowTutorialPopup();
}

void SettingsPopup::OnEraseDataButtonPressed() {
    if (_levelService) _levelService->ShowEraseDataConfirmationPopup();
}

void SettingsPopup::OnAdChoicesButtonPressed() {
    if (privacy_) privacy_->OnShowOptionsDialogButtonClicked().Forget();
}

} // namespace ui
