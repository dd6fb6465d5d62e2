/*
 * Builds an SDK session from the settings and the chosen server address, and wraps it in an
 * adapter; CreateSession gives the bare session without the wrapper.
 */
#include "framework/session/SessionAdapterFactory.h"

#include "framework/session/IdentitySessionParametersFactory.h"
#include "framework/session/SessionAdapter.h"

namespace framework {

std::shared_ptr<ISessionAdapter> SessionAdapterFactory::Create(const KorvelFrameworkSettings& settings) {
    return std::make_shared<SessionAdapter>(CreateSession(settings));
}

std::shared_ptr<Sondel::Session>
SessionAdapterFactory::CreateSession(const KorvelFrameworkSettings& settings) const {
    // The address is read on each call, so SetServerUrl affects sessions made afterwards and not
    // existing ones.
    auto params = IdentitySessionParametersFactory().Create(settings, ServerUrl());
    return std::make_shared<Sondel::Session>(std::move(params));
}

} // namespace framework
