/*
 * Puts a shared SDK player behind the framework's player interface, with the getters inline and
 * the changing calls in the source file. Nothing is cached, so a getter asks the SDK player at the
 * moment of the call. SessionAdapter makes a new wrapper for each request, and wrappers around the
 * same player therefore share its state.
 */
#pragma once
// Forwards to one SDK player.
#include <memory>

#include "framework/session/IPlayerAdapter.h"

namespace framework {

class PlayerAdapter final : public IPlayerAdapter {
public:
    // The player must not be null, as the methods use it without a check.
    // SessionAdapter::GetCurrentPlayer() tests for that before it builds a wrapper.
    explicit PlayerAdapter(std::shared_ptr<Sondel::Player> player) : player_(std::move(player)) {}

    void AddNetwork(Sondel::NetworkCredentials credentials, bool acquireIfUsed,
                    Sondel::Player::SuccessCallback onSuccess,
                    Sondel::Session::FailureCallback onFailure) override;
    void AddNetwork(Sondel::NetworkCredentials credentials, Sondel::Player::SuccessCallback onSuccess,
                    Sondel::Session::FailureCallback onFailure) override;
    void RemoveNetwork(std::string network, Sondel::Player::SuccessCallback onSuccess,
                       Sondel::Session::FailureCallback onFailure) override;
    void SetData(Sondel::PlayerData playerData, Sondel::Player::SuccessCallback onSuccess,
                 Sondel::Session::FailureCallback onFailure) override;
    std::string GetPlayerId() const override { return player_->GetPlayerId(); }
    std::string GetCustomerId() const override { return player_->GetCustomerId(); }
    std::map<std::string, std::string> GetNetworks() const override { return player_->GetNetworks(); }
    bool IsMigrated() const override { return player_->IsMigrated(); }
    Sondel::PlayerData GetData() const override { return player_->GetData(); }

    // Disposes the SDK player object.
    void Dispose() { player_->Dispose(); }

private:
    // Keeps the SDK player object alive as long as this adapter. Destroying the adapter drops the
    // reference but does not call Dispose().
    std::shared_ptr<Sondel::Player> player_;
};

} // namespace framework
