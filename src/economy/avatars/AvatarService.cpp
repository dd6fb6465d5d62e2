/*
 * Looks avatars up in the catalogue, sells them for gems and passes selections on to the player
 * profile. PurchaseAvatar checks the request, records the ownership through the user controller
 * and then takes the gems. SetAvatar hands the change to the controller and then tells the
 * listeners of onAvatarChanged. Buying does not select the avatar; the caller does that
 * afterwards.
 */
#include "economy/avatars/AvatarService.h"

#include <exception>
#include <stdexcept>

#include "cloud/IUserController.h"
#include "cloud/User.h"
#include "core/di/DiContainer.h"
#include "core/log/Log.h"
#include "core/tasks/Settle.h"
#include "economy/currency/CurrencyScriptable.h"
#include "economy/currency/EconomyPlacements.h"
#include "leagues/ILeaderboardService.h"

namespace economy {

AvatarService::AvatarService(std::shared_ptr<AvatarsData> avatarsData,
                             std::shared_ptr<cloud::IUserController> userController,
                             std::shared_ptr<leagues::ILeaderboardService> leaderboardService,
                             std::shared_ptr<core::DiContainer> container)
    : avatarsData_(avatarsData ? std::move(avatarsData) : std::make_shared<AvatarsData>()),
      userController_(std::move(userController)), leaderboardService_(std::move(leaderboardService)) {
    // Without a gem currency the pointer stays null: browsing and selecting still work, and
    // purchases are refused.
    if (container) gemCurrency_ = container->TryResolve<CurrencyScriptable>(foundation::CurrencyID::GemID);
}

const std::vector<Avatar>& AvatarService::GetAvatars() const {
    return avatarsData_->avatars;
}

// The result points into the catalogue's vector, so it holds only while that vector is unchanged.
// Of duplicate ids the first wins.
const Avatar* AvatarService::Find(const std::string& id) const {
    for (const auto& avatar : avatarsData_->avatars)
        if (avatar.id == id) return &avatar;
    return nullptr;
}

const Avatar& AvatarService::GetAvatar(const std::string& id) const {
    const Avatar* avatar = Find(id);
    return avatar ? *avatar : avatarsData_->defaultIcon;
}

const Avatar& AvatarService::GetCurrentAvatar() const {
    auto user = userController_ ? userController_->User() : nullptr;
    return GetAvatar(user ? user->CurrentAvatar() : std::string());
}

core::Task<bool> AvatarService::PurchaseAvatar(std::string id) {
    // Capturing id by reference works across the await because the coroutine took it by value and
    // keeps it in its frame. Already owned and too few gems return false without this log, as
    // ordinary answers.
    auto refuse = [&id](const std::string& why) {
        core::Log::ErrorF("AvatarService: the avatar '{}' could not be bought: {}", id, why);
        return false;
    };
    const Avatar* avatar = Find(id);
    if (!avatar) co_return refuse("it is not in the catalogue");
    // Copied before the await, so the amount charged is the amount that was checked.
    const std::int32_t price = avatar->price;
    auto user = userController_ ? userController_->User() : nullptr;
    if (!user) co_return refuse("there is no player profile");
    if (user->Avatars().count(id) > 0) co_return false;
    if (!gemCurrency_) co_return refuse("there is no gem currency");
    if (gemCurrency_->Currency() < static_cast<double>(price)) co_return false;
    // The cloud write's answer does not change the purchase: owned here, it is bought.
    auto recorded = userController_->OnAvatarPurchased(id);
    // Settle turns a failed task into an outcome that can be inspected, so a failed recording
    // returns before any gems are taken.
    auto outcome = co_await core::Tasks::Settle(std::move(recorded));
    if (outcome.Failed()) co_return refuse(outcome.ErrorText());
    gemCurrency_->AddCurrency(-static_cast<double>(price), false, false, placement::AvatarPurchase);
    co_return true;
}

bool AvatarService::SetAvatar(const std::string& id) {
    try {
        // The task is let go without waiting, so true does not mean that the profile write has
        // finished. An exception from a listener also ends in the catch and gives false.
        if (userController_) userController_->OnAvatarChanged(id).Forget();
        if (onAvatarChanged_.HasHandlers()) onAvatarChanged_.Invoke(id);
        return true;
    } catch (const std::exception& e) {
        core::Log::ErrorF("AvatarService: the avatar '{}' could not be selected: {}", id, e.what());
        return false;
    }
}

} // namespace economy
