/*
 * Links the name field to the name rules and hands an accepted name to the rest of the game.
 * Initialize fills the field and wires the button, SetNickname may later put a provider's name
 * there, and OnDoneButtonClicked checks whatever the field holds at that moment. The checks share
 * badWords, which is parsed on first need. Each service and widget may be absent, and its step is
 * then skipped.
 */
#include "social/PlayerNamePopup.h"

#include "cloud/IUserController.h"
#include "cloud/User.h"
#include "core/di/DiContainer.h"
#include "core/log/Log.h"
#include "core/signals/SignalBus.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/InputField.h"
#include "foundation/localization/LocalizationService.h"
#include "cloud/CloudSignals.h"
#include "leagues/ILeaderboardService.h"
#include "social/PlayerNameRules.h"

namespace social {

void PlayerNamePopup::Construct(core::Optional<leagues::ILeaderboardService> leaderboardService,
                                core::Optional<core::SignalBus> signalBus,
                                core::Optional<foundation::LocalizationService> localizationService,
                                core::Optional<cloud::IUserController> userController) {
    leaderboardService_ = leaderboardService;
    signalBus_ = signalBus;
    localizationService_ = localizationService;
    userController_ = userController;
}

void PlayerNamePopup::InjectPopup(core::DiContainer& container) {
    container.Inject(*this);
}

std::string PlayerNamePopup::ProfileNickname() const {
    auto user = userController_ ? userController_->User() : nullptr;
    if (!user) return {};
    return user->Nick().empty() ? user->DefaultNick() : user->Nick();
}

bool PlayerNamePopup::HasOwnNickname() const {
    auto user = userController_ ? userController_->User() : nullptr;
    // A nickname equal to the default one counts as not chosen, so a provider's name may still
    // replace it.
    return user && !user->Nick().empty() && user->Nick() != user->DefaultNick();
}

void PlayerNamePopup::Initialize() {
    PlayerDetailsPopup::Initialize();
    // A list that was filled beforehand is kept.
    if (badWords.empty()) badWords = ParseBadWords(badWordsText);
    if (inputField) inputField->SetTextWithoutNotify(ProfileNickname());
    if (infoText) {
        infoText->setText(localizationService_ ? localizationService_->GetLocalizedString("player-name-refused", "UI")
                                               : std::string("player-name-refused"));
        infoText->gameObject().SetActive(false);
    }
    if (doneButton) {
        // Clearing first keeps a second Initialize from stacking handlers, which would submit the
        // name twice per tap.
        doneButton->onClick.Clear();
        engine::ObjectRef<PlayerNamePopup> self(this);
        // The popup's own button: the handler goes with it.
        doneButton->onClick.Add([self] {
            if (self) self->OnDoneButtonClicked();
        }).Forget();
    }
}

void PlayerNamePopup::SetNickname(const std::string& nick) {
    PlayerDetailsPopup::SetNickname(nick);
    if (HasOwnNickname() || !inputField) return;
    // Parsed here too, so this check does not depend on Initialize having run.
    if (badWords.empty()) badWords = ParseBadWords(badWordsText);
    const NameCheck check = CheckPlayerName(nick, badWords);
    // The field gets the trimmed name; a refused one leaves the field as it was, with no message.
    if (check.Accepted()) inputField->SetTextWithoutNotify(check.name);
}

void PlayerNamePopup::OnDoneButtonClicked() {
    if (infoText) infoText->gameObject().SetActive(false);
    if (!inputField) return;
    const NameCheck check = CheckPlayerName(inputField->text(), badWords);
    if (!check.Accepted()) {
        core::Log::Info("Player name: the name was refused");
        if (infoText) infoText->gameObject().SetActive(true);
        return;
    }
    core::Log::Info("Player name: the new name is saved");
    // From here on check.name is used, not the raw field text. Neither save is awaited, so the
    // popup closes without knowing how they end.
    if (signalBus_) signalBus_->Fire(cloud::PlayerNameChangedSignal{check.name});
    if (leaderboardService_) leaderboardService_->SetUsername(check.name).Forget();
    if (userController_) userController_->UpdateNickname(check.name).Forget();
    // Runs before Disappear, while the popup is still open.
    if (OnDoneButtonClickedAction) OnDoneButtonClickedAction();
    Disappear();
}

} // namespace social
