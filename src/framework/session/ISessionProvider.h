#pragma once
// The parent SDK's player login as the framework sees it (the session service implements it).
#include <memory>
#include <optional>
#include <string>

#include "core/tasks/Task.h"
#include "framework/session/ISessionAdapter.h"
#include "framework/session/LoginStates.h"
#include "framework/sondel/DateTimeOffset.h"

namespace framework {

class ISessionProvider {
public:
    virtual ~ISessionProvider() = default;

    virtual bool IsReady() const = 0;
    virtual LoginStates LoginState() const = 0;
    virtual void SetLoginState(LoginStates state) = 0;
    virtual core::Task<void> RetryLogin(bool force, bool forceFetchAssets) = 0;
    // The adapter; throws an invalid-operation error when there is none.
    virtual std::shared_ptr<ISessionAdapter> Get() const = 0;
    virtual core::Task<std::shared_ptr<ISessionAdapter>> GetAsync() = 0;
    virtual std::optional<std::string> GetSondelAccountId() const = 0;
    virtual bool IsPlayerBanned() const = 0;
    virtual bool HasInternetReachability() const = 0;
    virtual Sondel::DateTimeOffset GetBannedUntil() const = 0;
    virtual void CreateSession() = 0;
    virtual core::Task<void> TryToRestoreSession() = 0;
};

} // namespace framework
