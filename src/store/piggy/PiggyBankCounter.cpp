/*
 * Keeps the home screen's piggy bank counter in step with the bank. Start decides once whether the
 * counter is shown, and only then wires the tap that opens the popup. From then on LateUpdate
 * compares the balance with the settings each frame and corrects the icon, and at the cap the
 * label too.
 */
#include "store/piggy/PiggyBankCounter.h"

#include "cloud/IUserController.h"
#include "cloud/User.h"
#include "core/di/DiContainer.h"
#include "economy/currency/CurrencyScriptable.h"
#include "economy/panels/CurrencyPanelHandler.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "foundation/config/CurrencyID.h"
#include "foundation/config/StandardSetupConfigs.h"
#include "foundation/localization/LocalizationService.h"
#include "store/piggy/PiggyBank.h"
#include "store/piggy/PiggyBankPopup.h"
#include "store/piggy/PiggyBankTemplates.h"
#include "ui/buttons/BaseButton.h"
#include "ui/popups/PopupService.h"

namespace store {

void PiggyBankCounter::Construct(core::Optional<ui::PopupService> popupService,
                                 core::Optional<cloud::IUserController> userController,
                                 core::Optional<foundation::StandardSetupConfigs> configs,
                                 core::Optional<foundation::LocalizationService> localization,
                                 std::shared_ptr<core::DiContainer> container) {
    _popupService = popupService.Ptr();
    _userController = userController.Ptr();
    configs_ = configs.Ptr();
    _localizationService = localization.Ptr();
    // The bank's balance is a currency registered under its own id; without it the counter still
    // opens the popup, but LateUpdate does nothing.
    if (container) piggyGemCurrency = container->TryResolve<economy::CurrencyScriptable>(foundation::CurrencyID::PiggyBankID);
}

void PiggyBankCounter::InjectFrom(core::DiContainer& container) {
    container.Inject(*this);
}

bool PiggyBankCounter::IsPiggyBankUnlocked() const {
    const auto user = _userController ? _userController->User() : nullptr;
    // Missing settings or a missing user count as locked. The store:: prefix is needed because
    // this member hides the free function of the same name. The level is inclusive: with an unlock
    // level of 10, index 9 is locked and 10 is open.
    return configs_ && user && store::IsPiggyBankUnlocked(user->currentLevelIndex, configs_->Data()->PiggyBankSettings());
}

void PiggyBankCounter::Start() {
    if (!IsPiggyBankUnlocked()) {
        // Leaves before the tap is wired, so a locked counter has no handler.
        gameObject().SetActive(false);
        return;
    }
    if (auto* panel = gameObject().GetComponent<economy::CurrencyPanelHandler>()) panel->Appear();
    if (auto* button = gameObject().GetComponent<ui::DefaultButton>()) {
        // The handler holds a checked reference, so a tap after the counter is gone does nothing.
        engine::ObjectRef<PiggyBankCounter> self(this);
        KeepUntilDestroyed(button->onPointerClickEvent.Add([self] {
            if (self) self->ShowPopup();
        }));
    }
}

void PiggyBankCounter::LateUpdate() {
    if (!configs_ || !piggyGemCurrency) return;
    const auto state = PiggyBankStateOf(piggyGemCurrency->Currency(), configs_->Data()->PiggyBankSettings());
    // The counter shows the currency's own icon when it appears: the pig of the state replaces it.
    if (auto* icon = piggyIcon.Get(); icon && icon->sprite() != PigSprite(state)) icon->setSprite(PigSprite(state));
    // A full bank reads "Full" whatever the counter counts.
    if (state != PiggyBankState::Full) return;
    const std::string full = _localizationService ? _localizationService->GetLocalizedString("full", "UI") : "full";
    if (auto* text = amountText.Get(); text && text->text() != full) text->setText(full);
}

void PiggyBankCounter::ShowPopup() {
    if (!_popupService) return;
    auto shown = _popupService->Show<PiggyBankPopup>();
    // Nothing waits for the popup, so its result is dropped.
    shown.Forget();
}

} // namespace store
