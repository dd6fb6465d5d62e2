#pragma once
// The avatar catalogue, the purchase with gems (placement "avatar_purchase") and the selection. The
// selection and the owned avatars live in the player profile; the service keeps nothing else.
#include <memory>

#include "core/di/Inject.h"
#include "economy/avatars/IAvatarService.h"

namespace cloud {
class IUserController;
}
namespace core {
class DiContainer;
}
namespace leagues {
class ILeaderboardService;
}

namespace economy {

class CurrencyScriptable;

class AvatarService final : public IAvatarService {
public:
    using Inject = core::Deps<core::Optional<AvatarsData>, cloud::IUserController,
                              core::Optional<leagues::ILeaderboardService>, core::DiContainer>;
    // The gem currency (GemID) comes from `container`.
    AvatarService(std::shared_ptr<AvatarsData> avatarsData, std::shared_ptr<cloud::IUserController> userController,
                  std::shared_ptr<leagues::ILeaderboardService> leaderboardService,
                  std::shared_ptr<core::DiContainer> container);

    const std::vector<Avatar>& GetAvatars() const override;
    const Avatar& GetAvatar(const std::string& id) const override;
    const Avatar& GetCurrentAvatar() const override;
    core::Task<bool> PurchaseAvatar(std::string id) override;
    bool SetAvatar(const std::string& id) override;

    core::Event<const std::string&>& onAvatarChanged() override { return onAvatarChanged_; }
    core::Event<const std::string&>& onAvatarSelectedToBuy() override { return onAvatarSelectedToBuy_; }

private:
    const Avatar* Find(const std::string& id) const;

    std::shared_ptr<AvatarsData> avatarsData_;
    std::shared_ptr<cloud::IUserController> userController_;
    // Kept for the league room's avatar field; no operation here uses it.
    std::shared_ptr<leagues::ILeaderboardService> leaderboardService_;
    std::shared_ptr<CurrencyScriptable> gemCurrency_;
    core::Event<const std::string&> onAvatarChanged_;
    core::Event<const std::string&> onAvatarSelectedToBuy_;
};

} // namespace economy
