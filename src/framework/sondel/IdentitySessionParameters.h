#pragma once
// What a session tells the backend about the app. Every field is empty after construction.
#include <string>

namespace Sondel {

class IdentitySessionParameters {
public:
    IdentitySessionParameters() = default;
    IdentitySessionParameters(const IdentitySessionParameters& other) = default;
    IdentitySessionParameters& operator=(const IdentitySessionParameters& other) = default;

    std::string ServerUrl;
    std::string ClientId;
    std::string ClientVersion;
    std::string ClientSecret; // keys the signatures; never sent, never logged
    std::string Locale;
    std::string DistributionChannel;
    std::string Definition;
    std::string BuildId;
};

} // namespace Sondel
