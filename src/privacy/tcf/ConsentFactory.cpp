/*
 * Sets the native library's player, then makes the module.
 */
#include "privacy/tcf/ConsentFactory.h"

#include "framework/sondel/Player.h"
#include "privacy/tcf/Consent.h"
#include "services/tcf/TcfNativeLibrary.h"

namespace Sondel::TcfConsent {

std::shared_ptr<IConsent> ConsentFactory::Create(std::shared_ptr<::Sondel::Session> session) {
    if (session) {
        auto player = session->GetCurrentPlayer();
        // A session without a current player passes an empty id; without a session the library's
        // player stays unchanged.
        services::tcf::TcfNativeLibrary::SetPlayer(player ? player->GetPlayerId() : std::string());
    }
    return std::make_shared<Consent>(std::move(session));
}

} // namespace Sondel::TcfConsent
