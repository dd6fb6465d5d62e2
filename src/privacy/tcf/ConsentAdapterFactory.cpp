/*
 * Takes the adapter of the current session and wraps a newly made consent module for it in a new
 * ConsentAdapter.
 */
#include "privacy/tcf/ConsentAdapterFactory.h"

#include "privacy/tcf/ConsentAdapter.h"
#include "privacy/tcf/ConsentFactory.h"

namespace framework::privacy {

std::shared_ptr<IConsentAdapter> ConsentAdapterFactory::Create() {
    auto session = _sessionProvider->Get()->GetAdapter();
    return std::make_shared<ConsentAdapter>(Sondel::TcfConsent::ConsentFactory::Create(std::move(session)));
}

} // namespace framework::privacy
