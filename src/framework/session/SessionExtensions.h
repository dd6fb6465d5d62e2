#pragma once
// Task forms over the callback operations of a bare SDK session. A failure ends the task with a
// SondelException carrying the session's error code (its message is the code's name).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/tasks/Task.h"
#include "framework/common/SondelException.h"
#include "framework/sondel/Session.h"

namespace framework {

using SondelSessionException = SondelException<Sondel::Session::ErrorCode>;

class SessionExtensions {
public:
    static core::Task<std::string> FindPlayerAsync(const std::shared_ptr<Sondel::Session>& session,
                                                   Sondel::NetworkCredentials credentials);
    static core::Task<std::map<std::string, std::shared_ptr<Sondel::Player>>>
    FindPlayersAsync(const std::shared_ptr<Sondel::Session>& session, Sondel::Session::IdType type,
                     std::vector<std::string> ids);
    static core::Task<bool> LoginAsync(const std::shared_ptr<Sondel::Session>& session,
                                       Sondel::NetworkCredentials credentials);
    static core::Task<bool> RegisterPlayerAsync(const std::shared_ptr<Sondel::Session>& session);
    static core::Task<bool> RestoreAsync(const std::shared_ptr<Sondel::Session>& session);
    static core::Task<bool> RestoreAsync(const std::shared_ptr<Sondel::Session>& session,
                                         std::string refreshToken);
    static core::Task<Sondel::AccessToken>
    UpdateAccessTokenAsync(const std::shared_ptr<Sondel::Session>& session);
};

} // namespace framework
