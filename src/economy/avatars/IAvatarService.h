#pragma once
// The player's avatar as every screen sees it: catalogue lookups, the purchase with gems and the
// selection, and the events of a changed selection and of an avatar armed for purchase.
#include <string>
#include <vector>

#include "core/events/Event.h"
#include "core/tasks/Task.h"
#include "economy/avatars/Avatar.h"

namespace economy {

class IAvatarService {
public:
    virtual ~IAvatarService() = default;

    virtual const std::vector<Avatar>& GetAvatars() const = 0;
    // The first entry with the id, else the default icon.
    virtual const Avatar& GetAvatar(const std::string& id) const = 0;
    // The entry of the profile's current avatar, else the default icon.
    virtual const Avatar& GetCurrentAvatar() const = 0;
    // True when the avatar was bought: in the catalogue, not owned yet and enough gems.
    virtual core::Task<bool> PurchaseAvatar(std::string id) = 0;
    // Selects the avatar; false when that failed.
    virtual bool SetAvatar(const std::string& id) = 0;

    // (avatar id) after the selection changed.
    virtual core::Event<const std::string&>& onAvatarChanged() = 0;
    // (avatar id) when an item is armed for purchase.
    virtual core::Event<const std::string&>& onAvatarSelectedToBuy() = 0;
};

} // namespace economy
