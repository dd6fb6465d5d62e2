#pragma once
// Makes a new TCF consent module and its adapter over the current login session; nothing is kept.
#include <memory>

#include "core/di/Inject.h"
#include "framework/session/ISessionProvider.h"
#include "privacy/tcf/IConsentAdapter.h"

namespace framework::privacy {

class ConsentAdapterFactory {
public:
    using Inject = core::Deps<ISessionProvider>;
    explicit ConsentAdapterFactory(std::shared_ptr<ISessionProvider> sessionProvider)
        : _sessionProvider(std::move(sessionProvider)) {}
    virtual ~ConsentAdapterFactory() = default;

    // Throws when there is no session.
    virtual std::shared_ptr<IConsentAdapter> Create();

private:
    std::shared_ptr<ISessionProvider> _sessionProvider;
};

} // namespace framework::privacy
