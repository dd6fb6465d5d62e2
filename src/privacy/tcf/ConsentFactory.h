#pragma once
// Makes the TCF consent module for the parent SDK's session. The native consent library runs here
// (the local module), so it is always the real module, never BlankConsent; the library is pointed at
// the session's player, whose TC data it then works on.
#include <memory>

#include "framework/sondel/Session.h"
#include "privacy/tcf/IConsent.h"

namespace Sondel::TcfConsent {

class ConsentFactory {
public:
    static std::shared_ptr<IConsent> Create(std::shared_ptr<::Sondel::Session> session);
};

} // namespace Sondel::TcfConsent
