#pragma once
// The settings popup: the player's switches (toggles of their own), the language chooser, the
// tutorial, restoring purchases, the privacy options and, in a level, the way home. Opened by a
// settings button, which creates it, sets its state (Home or Gameplay) and lets it appear.
#include <cstdint>
#include <memory>

#include "core/di/Inject.h"
#include "engine/scene/ObjectRef.h"
#include "ui/popups/BasePopup.h"

namespace foundation {
class SceneService;
class StandardSetupConfigs;
} // namespace foundation
namespace framework::privacy {
class IPrivacyProvider;
}

namespace ui {

class BaseButton;
class ISettingsPopupPorts;
class PopupService;

class SettingsPopup : public BasePopup {
public:
    enum class SettingsPopupState : std::int32_t { Home = 0, Gameplay = 1 };
    static constexpr float HomeButtonGuardSeconds = 5;

    engine::ObjectRef<BaseButton> languageButton;
    engine::ObjectRef<BaseButton> tutorialButton;
    engine::ObjectRef<BaseButton> restorePurchasesButton; // its template wires it
    engine::ObjectRef<BaseButton> adChoicesButton;
    engine::ObjectRef<BaseButton> homeButton;
    engine::ObjectRef<BaseButton> eraseDataButton;

    void Construct(core::Optional<foundation::SceneService> sceneService,
                   core::Optional<PopupService> popupService, core::Optional<ISettingsPopupPorts> levelService,
                   core::Optional<foundation::StandardSetupConfigs> configs);

    // Home: language and erase-data buttons on, home off; Gameplay: the reverse. Other values change
    // nothing; the tutorial and ad-choices buttons are not touched.
    void SetPopupState(SettingsPopupState state);

    void OnHomeButtonPressed();
    void OnLanguageButtonPressed();
    void OnTutorialButtonPressed();
    void OnEraseDataButtonPressed();
    void OnAdChoicesButtonPressed();
    bool IsClicked() const { return _isClicked; }

    // The privacy provider the popup asks about the ad-choices dialog (the published gateway's).
    void SetPrivacyProvider(std::shared_ptr<framework::privacy::IPrivacyProvider> privacy) { privacy_ = std::move(privacy); }

protected:
    void InjectPopup(core::DiContainer& container) override;
    void Initialize() override;

private:
    std::shared_ptr<foundation::SceneService> _sceneService;
    std::shared_ptr<PopupService> _popupService;
    std::shared_ptr<ISettingsPopupPorts> _levelService;
    std::shared_ptr<foundation::StandardSetupConfigs> configs_;
    std::shared_ptr<framework::privacy::IPrivacyProvider> privacy_;
    bool _isClicked = false;
    core::Task<void> guardTask_;
};

} // namespace ui
