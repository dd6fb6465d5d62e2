/*
 * Builds the privacy page's address from the session and hands it to the platform to open. Open is
 * OpenCustom without a base of its own, and both rely on BuildURL for the address.
 */
#include "privacy/sdk/PrivacyWeb.h"

#include "engine/app/Application.h"
#include "framework/sondel/SessionState.h"
#include "framework/sondel/native/DeviceInfo.h"
#include "framework/sondel/native/Logger.h"

namespace Sondel {

std::string PrivacyWeb::BuildURL(const Session& session, const std::string& locale, const std::string& baseUrl,
                                 const std::optional<Arguments>& args) {
    std::string url = baseUrl.empty() ? session.GetParams().ServerUrl : baseUrl;
    // Path begins with a slash, so trailing ones are dropped to avoid doubling it.
    while (!url.empty() && url.back() == '/')
        url.pop_back();
    url += Path;
    const std::string usedLocale = locale.empty() ? Native::DeviceInfo::DeviceLocale() : locale;
    Arguments query{{"appId", session.GetParams().ClientId}};
    if (!usedLocale.empty()) query.emplace_back("locale", usedLocale);
    // Extras follow in the caller's order without removing duplicates: an extra "locale" is added
    // beside the standard one.
    if (args) query.insert(query.end(), args->begin(), args->end());
    char separator = '?';
    for (const auto& [key, value] : query) {
        url += separator + detail::EscapePathSegment(key) + "=" + detail::EscapePathSegment(value);
        separator = '&';
    }
    // Must come last, since everything after "#" belongs to the fragment. Without a token the
    // fragment is left out.
    if (auto token = session.GetAccessToken(); token && !token->Token.empty())
        url += "#token=" + detail::EscapePathSegment(token->Token);
    return url;
}

bool PrivacyWeb::Open(const Session& session, const std::string& locale, const std::optional<Arguments>& args) {
    return OpenCustom(session, locale, {}, args);
}

bool PrivacyWeb::OpenCustom(const Session& session, const std::string& locale, const std::string& baseUrl,
                            const std::optional<Arguments>& args) {
    if (engine::Application::OpenURL(BuildURL(session, locale, baseUrl, args))) return true;
    // The message leaves out the address because it can contain the access token.
    Native::Logger::LogWarning(Tag, "The privacy page cannot be opened: no browser is available");
    return false;
}

} // namespace Sondel
