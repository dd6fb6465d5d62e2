/*
 * Passes the calls that change a player on to the wrapped SDK player. Arguments arrive by value
 * and are moved along, so credentials, data and callbacks are not copied again here. The SDK gets
 * the caller's callbacks as they are, and this layer adds no checks, retries or state of its own.
 */
#include "framework/session/PlayerAdapter.h"

namespace framework {

void PlayerAdapter::AddNetwork(Sondel::NetworkCredentials credentials, bool acquireIfUsed,
                               Sondel::Player::SuccessCallback onSuccess,
                               Sondel::Session::FailureCallback onFailure) {
    player_->AddNetwork(std::move(credentials), acquireIfUsed, std::move(onSuccess), std::move(onFailure));
}

// Calls the SDK's overload without the flag instead of passing a fixed acquireIfUsed, so the SDK's
// own rule applies.
void PlayerAdapter::AddNetwork(Sondel::NetworkCredentials credentials,
                               Sondel::Player::SuccessCallback onSuccess,
                               Sondel::Session::FailureCallback onFailure) {
    player_->AddNetwork(std::move(credentials), std::move(onSuccess), std::move(onFailure));
}

void PlayerAdapter::RemoveNetwork(std::string network, Sondel::Player::SuccessCallback onSuccess,
                                  Sondel::Session::FailureCallback onFailure) {
    player_->RemoveNetwork(std::move(network), std::move(onSuccess), std::move(onFailure));
}

void PlayerAdapter::SetData(Sondel::PlayerData playerData, Sondel::Player::SuccessCallback onSuccess,
                            Sondel::Session::FailureCallback onFailure) {
    player_->SetData(std::move(playerData), std::move(onSuccess), std::move(onFailure));
}

} // namespace framework
