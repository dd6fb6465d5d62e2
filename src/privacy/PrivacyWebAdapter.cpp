/*
 * Hands both ways of opening the privacy page to the SDK, after taking the SDK's own session out
 * of the login's session adapter.
 */
#include "privacy/PrivacyWebAdapter.h"

#include <stdexcept>

namespace framework::privacy {
namespace {
// A login without an SDK session throws here, so a false result from Open or OpenCustom is left to
// mean that no browser could be started.
const Sondel::Session& SdkSession(const ISessionAdapter& session) {
    auto sdk = session.GetAdapter();
    if (!sdk) throw std::logic_error("The login has no SDK session");
    return *sdk;
}
} // namespace

bool PrivacyWebAdapter::Open(const ISessionAdapter& session, const std::string& locale,
                             const std::optional<Sondel::PrivacyWeb::Arguments>& args) {
    return Sondel::PrivacyWeb::Open(SdkSession(session), locale, args);
}

bool PrivacyWebAdapter::OpenCustom(const ISessionAdapter& session, const std::string& locale,
                                   const std::string& baseUrl,
                                   const std::optional<Sondel::PrivacyWeb::Arguments>& args) {
    return Sondel::PrivacyWeb::OpenCustom(SdkSession(session), locale, baseUrl, args);
}

} // namespace framework::privacy
