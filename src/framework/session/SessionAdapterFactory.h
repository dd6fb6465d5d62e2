#pragma once
// Makes the SDK session the session service uses. The SDK must be initialized first.
#include <memory>
#include <string>

#include "framework/session/ISessionAdapter.h"
#include "framework/settings/KorvelFrameworkSettings.h"

namespace framework {

class SessionAdapterFactory {
public:
    // The parent firm's cloud backend.
    static constexpr const char* DefaultServerUrl = "https://identity.sondel.invalid";

    SessionAdapterFactory() = default;
    // Another backend address (the local backend stand-in, whose port changes every run).
    explicit SessionAdapterFactory(std::string serverUrl) : serverUrl_(std::move(serverUrl)) {}
    virtual ~SessionAdapterFactory() = default;

    virtual std::shared_ptr<ISessionAdapter> Create(const KorvelFrameworkSettings& settings);
    std::shared_ptr<Sondel::Session> CreateSession(const KorvelFrameworkSettings& settings) const;

    // Empty: back to the default address.
    void SetServerUrl(std::string serverUrl) { serverUrl_ = std::move(serverUrl); }
    std::string ServerUrl() const { return serverUrl_.empty() ? DefaultServerUrl : serverUrl_; }

private:
    std::string serverUrl_;
};

} // namespace framework
