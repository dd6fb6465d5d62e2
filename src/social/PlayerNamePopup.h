#pragma once
// The nickname popup of the account screens: the field opens with the profile's nickname (or the
// default one); Done refuses a name with a bad word, a length outside 3 to 15 after trimming, markup
// or control characters (the message shows until the next tap), and otherwise announces the name,
// writes it into the player's league room record and the profile, and closes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cloud/auth/AccountPopups.h"
#include "core/di/Inject.h"
#include "engine/scene/ObjectRef.h"

namespace cloud {
class IUserController;
}
namespace core {
class SignalBus;
}
namespace engine {
class Button;
class InputField;
} // namespace engine
namespace foundation {
class LocalizationService;
}
namespace leagues {
class ILeaderboardService;
}

namespace social {

class PlayerNamePopup final : public cloud::PlayerDetailsPopup {
public:
    engine::ObjectRef<engine::InputField> inputField;
    engine::ObjectRef<engine::Button> doneButton;
    // A JSON array of lower-case words; parsed at set-up when badWords is empty.
    std::string badWordsText;
    std::vector<std::string> badWords;
    std::function<void()> OnDoneButtonClickedAction;

    void Construct(core::Optional<leagues::ILeaderboardService> leaderboardService,
                   core::Optional<core::SignalBus> signalBus,
                   core::Optional<foundation::LocalizationService> localizationService,
                   core::Optional<cloud::IUserController> userController);

    void OnDoneButtonClicked();
    // The provider's display name stands in the field only when it would be accepted and the
    // profile still has no nickname of its own.
    void SetNickname(const std::string& nick) override;

protected:
    void InjectPopup(core::DiContainer& container) override;
    void Initialize() override;

private:
    std::string ProfileNickname() const;
    bool HasOwnNickname() const;

    std::shared_ptr<leagues::ILeaderboardService> leaderboardService_;
    std::shared_ptr<core::SignalBus> signalBus_;
    std::shared_ptr<foundation::LocalizationService> localizationService_;
    std::shared_ptr<cloud::IUserController> userController_;
};

} // namespace social
