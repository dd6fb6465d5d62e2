#pragma once
// The two account popups the sign-in opens: the nickname popup for a freshly signed-in player who
// still has the default nickname, and the "already logged in" notice for a Facebook or Google
// account that belongs to another player. Their templates are registered on first use unless the
// game registered its own (the account screens' nickname popup derives from PlayerDetailsPopup).
#include <string>

#include "engine/scene/ObjectRef.h"
#include "ui/popups/BasePopup.h"

namespace engine {
class Text;
}

namespace cloud {

class PlayerDetailsPopup : public ui::BasePopup {
public:
    engine::ObjectRef<engine::Text> infoText;

    // The provider account's display name, given before the popup appears.
    virtual void SetNickname(const std::string& nick);
    const std::string& Nickname() const { return nickname_; }

private:
    std::string nickname_;
};

class AlreadyLoggedInPopup : public ui::BasePopup {
public:
    // The Done button.
    void OnDone();
};

// Registers "Popups/PlayerDetailsPopup" and "Popups/AlreadyLoggedInPopup" in the current world
// unless something registered them already.
void EnsureAccountPopupTemplates();

} // namespace cloud
