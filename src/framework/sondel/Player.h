#pragma once
// A player of the parent firm's backend: ids, creation time, linked network accounts and the player's
// data (a public and a private part; the private part holds the gender and the birthday).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/json/Json.h"
#include "framework/sondel/DateTimeOffset.h"
#include "framework/sondel/Session.h"
#include "framework/sondel/SondelService.h"

namespace Sondel {

struct PlayerData {
    core::Json Public = core::Json::object();
    core::Json Private = core::Json::object();

    // "male", "female", or empty when not given.
    std::string GetGender() const;
    void SetGender(const std::string& gender);
    // The birthday as "YYYY-MM-DD", or empty.
    std::string GetBirthday() const;
    void SetBirthday(const std::string& birthday);

    core::Json ToJson() const;
    static PlayerData FromJson(const core::Json& data);
};

class Player : public SondelService {
public:
    using SuccessCallback = std::function<void()>;

    // From a player record of the backend ("id", "customerId", "migrated", "created", "networks",
    // "data", "developerFlags").
    Player(std::weak_ptr<Session::State> session, const core::Json& record);

    const std::string& GetPlayerId() const { return playerId_; }
    const std::string& GetCustomerId() const { return customerId_; }
    bool IsMigrated() const { return migrated_; }
    DateTimeOffset GetCreated() const { return created_; }
    // Network provider -> network id.
    const std::map<std::string, std::string>& GetNetworks() const { return networks_; }
    PlayerData GetData() const { return data_; }
    const std::vector<std::string>& GetDeveloperFlags() const { return developerFlags_; }

    void AddNetwork(NetworkCredentials credentials, bool acquireIfUsed, SuccessCallback onSuccess,
                    Session::FailureCallback onFailure);
    void AddNetwork(NetworkCredentials credentials, SuccessCallback onSuccess,
                    Session::FailureCallback onFailure);
    void RemoveNetwork(std::string network, SuccessCallback onSuccess, Session::FailureCallback onFailure);
    void SetData(PlayerData playerData, SuccessCallback onSuccess, Session::FailureCallback onFailure);

    // Takes the values of a newer record of the same player.
    void Update(const core::Json& record);

private:
    void Run(std::string method, std::string path, core::Json body, SuccessCallback onSuccess,
             Session::FailureCallback onFailure);

    std::weak_ptr<Session::State> session_;
    std::string playerId_;
    std::string customerId_;
    bool migrated_ = false;
    DateTimeOffset created_ = DateTimeOffsetMinValue;
    std::map<std::string, std::string> networks_;
    PlayerData data_;
    std::vector<std::string> developerFlags_;
};

} // namespace Sondel
