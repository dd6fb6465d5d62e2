/*
 * Lets framework code read and change a player without holding the SDK object. The four changing
 * calls return nothing and report through a success or a failure callback, while the getters
 * return their values directly and by value.
 */
#pragma once
// The framework's view of the parent SDK's player.
#include <map>
#include <string>

#include "framework/sondel/Player.h"

namespace framework {

class IPlayerAdapter {
public:
    virtual ~IPlayerAdapter() = default;
    virtual void AddNetwork(Sondel::NetworkCredentials credentials, bool acquireIfUsed,
                            Sondel::Player::SuccessCallback onSuccess,
                            Sondel::Session::FailureCallback onFailure) = 0;
    // Leaves out the flag; PlayerAdapter then calls the SDK's matching overload, so no default for
    // acquireIfUsed is chosen on the framework side.
    virtual void AddNetwork(Sondel::NetworkCredentials credentials, Sondel::Player::SuccessCallback onSuccess,
                            Sondel::Session::FailureCallback onFailure) = 0;
    virtual void RemoveNetwork(std::string network, Sondel::Player::SuccessCallback onSuccess,
                               Sondel::Session::FailureCallback onFailure) = 0;
    virtual void SetData(Sondel::PlayerData playerData, Sondel::Player::SuccessCallback onSuccess,
                         Sondel::Session::FailureCallback onFailure) = 0;
    virtual std::string GetPlayerId() const = 0;
    virtual std::string GetCustomerId() const = 0;
    virtual std::map<std::string, std::string> GetNetworks() const = 0;
    virtual bool IsMigrated() const = 0;
    virtual Sondel::PlayerData GetData() const = 0;
};

} // namespace framework
