#pragma once
// Opens the parent firm's privacy web page in the device's browser. The page address is the base
// (the session's identity server unless given), "/privacyweb/index.html", the query "appId",
// "locale" and the extra arguments, and the session's access token in the fragment ("#token=..."): a
// fragment never reaches a server, a proxy or a referrer, and the page drops it from the address bar
// at once. The address is never logged.
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/sondel/Session.h"

namespace Sondel {

class PrivacyWeb {
public:
    static constexpr const char* Tag = "PrivacyWeb";
    static constexpr const char* Path = "/privacyweb/index.html";

    using Arguments = std::vector<std::pair<std::string, std::string>>;

    // Whether the browser could be started (false: logged as not available).
    static bool Open(const Session& session, const std::string& locale,
                     const std::optional<Arguments>& args = std::nullopt);
    static bool OpenCustom(const Session& session, const std::string& locale, const std::string& baseUrl,
                           const std::optional<Arguments>& args = std::nullopt);

    static std::string BuildURL(const Session& session, const std::string& locale, const std::string& baseUrl,
                                const std::optional<Arguments>& args);
};

} // namespace Sondel
